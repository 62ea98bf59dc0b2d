/*
 * Makes the two recipes for the panels that show a running power-up, one for each side of the
 * screen. Both go through BuildPanel, which mirrors the layout by its left flag, and both use the
 * same open and close animation. Each panel gets an Animator and a PanelShowUseItem on its root,
 * then the plate, the icon on its disc, the time bar and the count.
 */
#include "content/pages/PanelShowEatItems.h"

#include <memory>

#include "content/pages/PageArt.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "runner/PanelShowUseItem.h"

namespace {
constexpr Vector2 kPanelSize{196, 52};
constexpr float kSideInset = 10;
constexpr float kFirstRowY = 150;  // above the bottom edge, clear of the swipe hint area
constexpr float kIconSize = 46;
constexpr Vector2 kBarSize{124, 14};
const Color kIconDisc{1, 1, 1, 0.95f};
const Color kBarBack{0.02f, 0.03f, 0.08f, 0.85f};
const Color kBarFill{0.35f, 0.95f, 0.45f, 1};

AnimationClipPtr Scale(const char* name, std::vector<std::pair<float, Vector3>> keys) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->SetVectorCurve("", AnimatedProperties::LocalScale, keys);
  return clip;
}

AnimatorControllerPtr OpenClose() {
  // Made on the first call and then shared by the panels of both sides, so a change to it at run
  // time would show in all of them.
  static const AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "PanelShowEatItems";
    c->AddState("PanelShown", Scale("PanelShown", {{0, {1, 1, 1}}}));
    c->AddState(
        "PanelOpen",
        Scale("PanelOpen", {{0, {0.4f, 0.4f, 1}}, {0.15f, {1.12f, 1.12f, 1}}, {0.25f, {1, 1, 1}}}));
    c->AddState("PanelClose", Scale("PanelClose", {{0, {1, 1, 1}}, {0.3f, {0.1f, 0.1f, 1}}}));
    // Opening passes on to the resting state by itself. PanelClose has no such transition, so a
    // closed panel stays there, at a tenth of its size, until a trigger moves it on.
    c->AddEndTransition("PanelOpen", "PanelShown");
    c->AddAnyStateTransition("TriOpen", "PanelOpen");
    c->AddAnyStateTransition("TriClose", "PanelClose");
    return c;
  }();
  return controller;
}

void BuildPanel(GameObject& root, bool left) {
  auto* rect = root.AddComponent<RectTransform>();
  Vector2 corner = left ? Vector2{0, 0} : Vector2{1, 0};
  rect->Place(corner, {left ? kSideInset : -kSideInset, kFirstRowY}, kPanelSize);
  // With the pivot in the same corner as the anchor, the position gives the panel's outer lower
  // corner: the left panel spans 10 to 206 from the screen's left side, and the right one mirrors
  // that.
  rect->pivot = corner;
  root.AddComponent<Animator>()->SetController(OpenClose());
  root.AddComponent<PanelShowUseItem>();

  // The counters' drawn plate; its round ends hold the icon's disc.
  PageArt::Art(UiBuild::Filling("Plate", root.transform), "ui-plate")->raycastTarget = false;
  // The icon on a white disc at the panel's outer end, the bar and count beside it.
  float iconX = left ? kIconSize * 0.5f + 3 : kPanelSize.x - kIconSize * 0.5f - 3;
  // Anchored to the panel's left edge on both sides, so iconX carries the mirroring: 26 on the
  // left panel, 170 on the right.
  RectTransform* disc =
      UiBuild::Element("IconDisc", root.transform, {0, 0.5f}, {iconX, 0}, {kIconSize, kIconSize});
  Picture* discPicture = UiBuild::Panel(disc, kIconDisc);
  // One disc is drawn for the first panel and reused by the later ones.
  static const SpritePtr round = Sprite::Whole(UiBuild::Disc(64), "Disc");
  discPicture->sprite = round;
  discPicture->raycastTarget = false;
  UiBuild::Panel(UiBuild::Filling("Icon", disc->transform, 3), Color::white())->raycastTarget =
      false;
  // The bar starts 10 past the icon's width: its centre is at 118 on the left panel, covering 56
  // to 180, and at 78 on the right, covering 16 to 140.
  float barX =
      left ? kIconSize + 10 + kBarSize.x * 0.5f : kPanelSize.x - kIconSize - 10 - kBarSize.x * 0.5f;
  RectTransform* back =
      UiBuild::Element("RunTimeBack", root.transform, {0, 0.5f}, {barX, -8}, kBarSize);
  UiBuild::Panel(back, kBarBack)->raycastTarget = false;
  // A child of the dark back and inset by 2, so a rim stays visible around the fill.
  Picture* bar = UiBuild::Panel(UiBuild::Filling("RunTime", back->transform, 2), kBarFill);
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillReversed = !left;  // empties toward the icon
  bar->raycastTarget = false;
  // Fills the upper half, from 0 to 22 above the middle, while the bar's top is at -1, so the two
  // don't overlap.
  Label* number = UiBuild::Text(
      UiBuild::Element("Number", root.transform, {0, 0.5f}, {barX, 11}, {kBarSize.x, 22}), "",
      Fonts::ForLanguage("EN", FontRole::Heading), 18,
      left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight);
  number->wrap = false;
}
}  // namespace

const Template& PanelShowEatItems::Left() {
  // Registered on the first call only; later calls return the same recipe.
  static const Template& recipe = Templates::Register(
      {"PanelShowEatItemsLeft", [](GameObject& root) { BuildPanel(root, true); }});
  return recipe;
}

const Template& PanelShowEatItems::Right() {
  // The side is fixed when the panel is built, so the right one needs a recipe and a name of its
  // own.
  static const Template& recipe = Templates::Register(
      {"PanelShowEatItemsRight", [](GameObject& root) { BuildPanel(root, false); }});
  return recipe;
}
