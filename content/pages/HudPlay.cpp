#include "content/pages/HudPlay.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBlocks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiBuild.h"
#include "pages/ButtonItemBuy.h"

namespace {
constexpr Vector2 kCounterSize{170, 48};
constexpr float kCounterInset = 95;  // from the screen's side to the counter's centre
constexpr float kCounterDrop = -34;  // from the top
constexpr float kCoinIcon = 40;
constexpr Vector2 kPauseSize{64, 64};
constexpr Vector2 kXPointSize{88, 40};
constexpr Vector2 kScoreToBeat{200, 56};
constexpr Vector2 kMissionPlate{190, 44};
constexpr Vector2 kItemButton{96, 96};
constexpr Vector2 kItemButtons{100, 220};  // the column of up to two item buttons
constexpr Vector2 kGuideSize{460, 128};    // three lines of a guide text's slot
// Of the screen, from the bottom: above the runner, which the panel hid at 0.40.
constexpr float kGuideHeight = 0.53f;
const Color kXPoint = Color::FromBytes(255, 209, 102);

// Shown only: a swipe may start on it.
Picture* Shown(Picture* picture) {
  picture->raycastTarget = false;
  return picture;
}

Label* Counter(const char* name, Transform* parent, Vector2 corner, TextAnchor align,
               const char* icon) {
  float x = corner.x < 0.5f ? kCounterInset : -kCounterInset;
  RectTransform* plate = UiBuild::Element(name + std::string("Plate"), parent, corner,
                                          {x, kCounterDrop}, kCounterSize);
  Shown(PageArt::Art(plate, "ui-plate"));
  RectTransform* text = UiBuild::Filling(name, plate->transform, 8);
  if (icon) {
    Shown(PageArt::Art(UiBuild::Element(std::string(name) + "Icon", plate->transform, {0, 0.5f},
                                        {kCoinIcon / 2 + 4, 0}, {kCoinIcon, kCoinIcon}),
                       icon));
    text->sizeDelta.x -= kCoinIcon;
    text->anchoredPosition.x += kCoinIcon / 2;
  }
  return PageArt::Digits(text, 28, align);
}

// A plate with a picture at its left and a label beside it.
GameObject* IconPlate(const char* name, Transform* parent, Vector2 anchor, Vector2 position,
                      Vector2 size, const char* pictureName, const char* textName, Label*& text) {
  RectTransform* plate = UiBuild::Element(name, parent, anchor, position, size);
  Shown(PageArt::Art(plate, "ui-plate"));
  float side = size.y - 8;
  Shown(UiBuild::Element(pictureName, plate->transform, {0, 0.5f}, {side / 2 + 4, 0}, {side, side})
            ->gameObject->AddComponent<Picture>());
  RectTransform* line = UiBuild::Filling(textName, plate->transform, 4);
  line->sizeDelta.x -= side + 8;
  line->anchoredPosition.x += (side + 8) / 2;
  text = PageArt::Digits(line, 20, TextAnchor::MiddleLeft);
  return plate->gameObject;
}

void BuildItemButton(GameObject& root) {
  auto* rect = root.AddComponent<RectTransform>();
  rect->Place({0.5f, 0}, {0, 0}, kItemButton);
  rect->pivot = {0.5f, 0};
  auto* buy = root.AddComponent<ButtonItemBuy>();
  PageArt::ArtButton(rect, "ui-button-orange", buy, "ClickButton");
  Shown(UiBuild::Element("Icon", root.transform, {0.5f, 0.5f}, {0, 6}, {64, 64})
            ->gameObject->AddComponent<Picture>());
  Label* number =
      PageArt::Digits(UiBuild::Element("Number", root.transform, {1, 0}, {-18, 18}, {40, 30}), 24,
                      TextAnchor::MiddleCenter);
  number->text = "0";
  RectTransform* lock = UiBuild::Element("IconLock", root.transform, {0.5f, 0.5f}, {}, kItemButton);
  // The button's own drawing, darkened: the shade keeps to its rounded face.
  Picture* shade = Shown(PageArt::Art(lock, "ui-button-orange"));
  shade->color = {0.05f, 0.08f, 0.2f, 0.6f};
  shade->SetEnabled(false);
  Shown(PageArt::Art(UiBuild::Element("Lock", lock->transform, {0.5f, 0.5f}, {}, {56, 56}),
                     "icon-lock"));
  lock->transform->Find("Lock")->gameObject->SetActive(false);
  root.AddComponent<Animator>()->controller =
      AnimatorBlocks::OpenClose(AnimatorBlocks::PopIn(0.25f), AnimatorBlocks::PopOut(0.2f), "");
}

const Template& ItemButtonTemplate() {
  static const Template& recipe = Templates::Register({"PanelShowBuyItems", BuildItemButton});
  return recipe;
}

GameObject* BuildGuide(Transform* parent) {
  RectTransform* guide =
      UiBuild::Element("PanelGameGuide", parent, {0.5f, kGuideHeight}, {}, kGuideSize);
  Shown(PageArt::Art(guide, "ui-guide"));
  // The runner sets its hints as the steps go; no language refresh of its own.
  Label* hint =
      UiBuild::Text(UiBuild::Filling("TextGuide", guide->transform, 10), "", Fonts::Default(),
                    SlotOf(TextSlotKind::Guide).fontSize, TextAnchor::MiddleCenter);
  hint->shadow = true;
  // The arrow points the way of the hint's move; the runner turns it.
  RectTransform* arrow =
      UiBuild::Element("ArrowGuide", guide->transform, {0.5f, 1}, {0, 56}, {80, 80});
  Shown(PageArt::Art(arrow, "arrow-guide"));
  // The head start's picture at the step that asks for it: a badge on the panel's corner, on the
  // screen at every width.
  RectTransform* icon =
      UiBuild::Element("IconItemBuy", guide->transform, {0, 1}, {44, 8}, {64, 64});
  Shown(PageArt::Art(icon, "head-start"))->SetEnabled(false);
  guide->gameObject->SetActive(false);
  return guide->gameObject;
}
}  // namespace

HudPlay HudPlay::Build(Transform* parent, Component* page) {
  HudPlay hud;
  GameObject* root = GameObject::Create("ContainUIPlay", parent);
  // The whole reference screen fits inside any screen, so nothing of it meets on a tall phone, a
  // tablet or a wide window.
  root->AddComponent<Canvas>()->fitInside = true;
  root->AddComponent<RectTransform>()->Stretch();
  hud.containUIPlay = root;
  if (page) {
    auto* touch =
        UiBuild::Filling("TouchInput", root->transform)->gameObject->AddComponent<TouchArea>();
    touch->onDown = {page, "InputButtonDown", {}};
    touch->onHeld = {page, "InputButtonStay", {}};
    touch->onUp = {page, "InputButtonUp", {}};
  }
  Transform* safe = SafeArea::Build(root->transform);

  hud.containMesItems = UiBuild::Filling("ContainMesItems", safe)->gameObject;
  hud.textScorePlay = Counter("TextScorePlay", safe, {1, 1}, TextAnchor::MiddleRight, nullptr);
  hud.textCoinPlay = Counter("TextCoinPlay", safe, {0, 1}, TextAnchor::MiddleLeft, "icon-coin");
  // The multiplier on a small plate of its own: over the bright buildings bare digits fade.
  RectTransform* xPointPlate =
      UiBuild::Element("TextXPointPlayPlate", safe, {1, 1}, {-kCounterInset, -86}, kXPointSize);
  Shown(PageArt::Art(xPointPlate, "ui-plate"));
  hud.textXPointPlay = PageArt::Digits(
      UiBuild::Filling("TextXPointPlay", xPointPlate->transform, 2), 26, TextAnchor::MiddleCenter);
  hud.textXPointPlay->text = "x1";
  hud.textXPointPlay->color = kXPoint;
  hud.containEffectAddPoint =
      UiBuild::Element("ContainEffectAddPoint", hud.textXPointPlay->transform, {0.5f, 0}, {0, -24},
                       {80, 36})
          ->gameObject;

  Label* highScoreLine = nullptr;
  hud.panelHighScoreNow = IconPlate("PanelHighScoreNow", safe, {0, 1}, {kCounterInset + 15, -96},
                                    kScoreToBeat, "Avatar", "TextHighScore", highScoreLine);
  // The distance still to run, under the rival's name or the high-score text.
  highScoreLine->alignment = TextAnchor::UpperLeft;
  hud.textHighScore =
      PageArt::Digits(UiBuild::Element("TextDistance", hud.panelHighScoreNow->transform, {1, 0},
                                       {-40, 14}, {70, 24}),
                      20, TextAnchor::MiddleRight);
  hud.panelHighScoreNow->SetActive(false);

  Label* missionText = nullptr;
  hud.panelMissions = IconPlate("PanelMissions", safe, {1, 1}, {-kMissionPlate.x / 2 - 10, -136},
                                kMissionPlate, "Icon", "Text", missionText);
  hud.panelMissions->SetActive(false);
  hud.panelChallenge = IconPlate("PanelChallenge", safe, {1, 1}, {-kMissionPlate.x / 2 - 10, -186},
                                 kMissionPlate, "Icon", "Text", missionText);
  hud.panelChallenge->SetActive(false);

  hud.buttonPause = PageArt::ArtButton(
      UiBuild::Element("ButtonPause", safe, {0.5f, 1}, {0, kCounterDrop}, kPauseSize), "icon-pause",
      page, "ButtonPauseGameClick");

  RectTransform* buttons =
      UiBuild::Element("ContainButtonBuy", safe, {0, 0},
                       {kItemButtons.x / 2 + 10, kItemButtons.y / 2 + 20}, kItemButtons);
  hud.containButtonBuy = buttons->gameObject;
  hud.panelShowBuyItems = &ItemButtonTemplate();
  hud.panelGameGuide = BuildGuide(safe);
  return hud;
}

const Template& HudPlay::PanelEffectAddPoint() {
  static const Template& recipe = Templates::Register(
      {"PanelEffectAddPoint", [](GameObject& g) {
         auto* rect = g.AddComponent<RectTransform>();
         rect->Place({0.5f, 0.5f}, {}, {80, 36});
         PageArt::Digits(UiBuild::Filling("TextXPoint", g.transform), 30, TextAnchor::MiddleCenter)
             ->color = kXPoint;
       }});
  return recipe;
}
