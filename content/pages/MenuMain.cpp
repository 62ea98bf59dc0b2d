/*
 * Builds the main menu's tree of elements in code and returns the handles through which the page
 * can fill, show and hide its parts. The full-screen tap area goes in first and the safe area
 * after it, so the counters, title, tap line and buttons lie above it and get their presses first.
 * Buttons and table labels are appended to the lists of the MenuMain being built, in the order of
 * the calls. The table labels start empty, each paired with its key so that the text can be set
 * later.
 */
#include "content/pages/MenuMain.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBlocks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiBuild.h"
#include "localisation/AllLanguages.h"

namespace {
constexpr Vector2 kCounterSize{150, 52};
constexpr float kCounterInset = 90;  // from the screen's side to the counter's centre
constexpr float kCounterDrop = -40;
constexpr float kCounterIcon = 46;
constexpr Vector2 kTitle{300, 70};  // the name's own width, clear of the settings button
constexpr Vector2 kTapLine{420, 90};
constexpr float kTapHeight = 0.30f;  // of the screen, from the bottom: the hand clears the buttons
constexpr Vector2 kHand{96, 96};
constexpr Vector2 kPageButton{104, 56};
constexpr float kPageButtonRise = 48;
constexpr Vector2 kSideButton{150, 52};

struct Counter {
  GameObject* plate;
  Label* text;
};

// The corner decides the side: an x below 0.5 is the left, where the centre moves 90 inward to the
// right, otherwise 90 to the left. With a plate 150 wide that leaves 15 between it and the
// screen's side.
Counter CounterPlate(const char* name, Transform* parent, Vector2 corner, const char* icon) {
  float x = corner.x < 0.5f ? kCounterInset : -kCounterInset;
  RectTransform* plate = UiBuild::Element(name + std::string("Plate"), parent, corner,
                                          {x, kCounterDrop}, kCounterSize);
  // Plate and icon take no presses, so they don't block the tap area below them.
  PageArt::Art(plate, "ui-plate")->raycastTarget = false;
  PageArt::Art(UiBuild::Element(name + std::string("Icon"), plate->transform, {0, 0.5f},
                                {kCounterIcon / 2 + 2, 0}, {kCounterIcon, kCounterIcon}),
               icon)
      ->raycastTarget = false;
  RectTransform* line = UiBuild::Filling(name, plate->transform, 6);
  // Makes room for the icon: the line loses 46 in width and its centre moves 23 to the right, so
  // the left edge gives way by 46 and the right edge stays.
  line->sizeDelta.x -= kCounterIcon;
  line->anchoredPosition.x += kCounterIcon / 2;
  return {plate->gameObject, PageArt::Digits(line, 28, TextAnchor::MiddleCenter)};
}

// A hidden button to a page or dialog, its caption a table text.
Button* PageButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const char* picture, const char* key, Component* page,
                   const char* method, MenuMain& menu) {
  RectTransform* at = UiBuild::Element(name, parent, anchor, position, size);
  Button* button = PageArt::ArtButton(at, picture, page, method);
  PageArt::TableText(UiBuild::Filling("Text", at->transform, 6), key, menu.tableLabels);
  // MenuMain keeps no other handle to these buttons, so one left out of the list would stay hidden
  // with no way to reveal it through the menu.
  menu.menuButtons.push_back(button);
  at->gameObject->SetActive(false);
  return button;
}

// The hand taps and the line breathes, so the menu never looks frozen.
AnimatorControllerPtr Tapping() {
  // The last key at 1.2 s repeats the first, so the loop restarts without a jump.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "TapToPlayPulse";
  clip->wrapMode = WrapMode::Loop;
  clip->SetVectorCurve("", AnimatedProperties::LocalScale,
                       {{0, {1, 1, 1}}, {0.6f, {1.08f, 1.08f, 1}}, {1.2f, {1, 1, 1}}});
  return AnimatorBlocks::Single(clip);
}
}  // namespace

MenuMain MenuMain::Build(Transform* parent, Component* page) {
  MenuMain menu;
  GameObject* root = GameObject::Create("ContainUIMenu", parent);
  root->AddComponent<Canvas>()->fitInside = true;  // apart on any screen, as the display
  root->AddComponent<RectTransform>()->Stretch();
  menu.containUIMenu = root;

  // Under everything: a tap anywhere else starts the run.
  RectTransform* area = UiBuild::Filling("ButtonTapToPlay", root->transform);
  // Fully transparent, but still a press target: it gives the button a surface over the whole
  // screen.
  UiBuild::Panel(area, {0, 0, 0, 0});
  menu.buttonTapToPlay = area->gameObject->AddComponent<Button>();
  menu.buttonTapToPlay->AddListener(page, "ButtonTapToPlayClick");
  // Same colour pressed as at rest, so a tap doesn't tint the whole screen.
  menu.buttonTapToPlay->pressedColor = menu.buttonTapToPlay->normalColor;

  Transform* safe = SafeArea::Build(root->transform);
  Counter skis = CounterPlate("TextTotalSkis", safe, {0, 1}, "item-hoverboard");
  Counter keys = CounterPlate("TextTotalKeys", safe, {1, 1}, "icon-key");
  menu.textTotalSkis = skis.text;
  menu.parentSkis = skis.plate;
  menu.textTotalKeys = keys.text;
  menu.parentKey = keys.plate;

  Label* title = UiBuild::Text(UiBuild::Element("TextGameName", safe, {0.5f, 1}, {0, -130}, kTitle),
                               "ZORVANE", Fonts::ForLanguage("EN", FontRole::Heading), 58,
                               TextAnchor::MiddleCenter, Color::FromBytes(255, 209, 102));
  title->shadow = true;
  title->shadowOffset = {3, -4};
  title->wrap = false;

  RectTransform* tap = UiBuild::Element("TapToPlay", safe, {0.5f, kTapHeight}, {}, kTapLine);
  // The text and the hand are both children of this element, so they follow its pulse together.
  tap->gameObject->AddComponent<Animator>()->controller = Tapping();
  menu.textTapToPlay = PageArt::TableText(UiBuild::Filling("TextTapToPlay", tap->transform),
                                          "menuTapToPlay", menu.tableLabels);
  // Lowered by half its own height from the line's bottom edge, so the hand's top just touches
  // that edge.
  PageArt::Art(UiBuild::Element("Hand", tap->transform, {0.5f, 0}, {0, -kHand.y / 2}, kHand),
               "icon-tap")
      ->raycastTarget = false;

  // The pages' buttons along the bottom, the dialogs' at the sides.
  const struct {
    const char* name;
    const char* key;
    // A handler's name as plain text: the compiler doesn't check it, so renaming a handler in the
    // page means changing it here too.
    const char* method;
    // Centres 120 apart for buttons 104 wide leave gaps of 16, and the row spans 464 about the
    // screen's middle.
    float x;
  } row[] = {{"ButtonTopRun", "menuTopRun", "ButtonRankingClick", -180},
             {"ButtonHero", "menuHero", "ButtonHeroClick", -60},
             {"ButtonShop", "menuShop", "ButtonShopClick", 60},
             {"ButtonOnline", "menuOnline", "ButtonOnlineClick", 180}};
  for (const auto& b : row)
    PageButton(b.name, safe, {0.5f, 0}, {b.x, kPageButtonRise}, kPageButton, "ui-button-blue",
               b.key, page, b.method, menu);
  // Half the width plus 8 keeps the button 8 from the left side. The two side buttons are 60 apart
  // and 52 high, which leaves 8 between them.
  PageButton("ButtonMissions", safe, {0, 0.5f}, {kSideButton.x / 2 + 8, 60}, kSideButton,
             "ui-button-orange", "menuMissions", page, "ButtonMissionsClick", menu);
  PageButton("ButtonChallenge", safe, {0, 0.5f}, {kSideButton.x / 2 + 8, 0}, kSideButton,
             "ui-button-orange", "menuChallenge", page, "ButtonChallengeClick", menu);
  // Sits 102 below the top, so its upper edge is at 74, just under the key counter, which ends at
  // 66.
  RectTransform* setting =
      UiBuild::Element("ButtonSetting", safe, {1, 1}, {-36, kCounterDrop - 62}, {56, 56});
  // This button has a picture and no caption, so it doesn't go through PageButton and has to be
  // listed and hidden here by itself.
  menu.menuButtons.push_back(
      PageArt::ArtButton(setting, "icon-settings", page, "ButtonSettingClick"));
  setting->gameObject->SetActive(false);
  return menu;
}
