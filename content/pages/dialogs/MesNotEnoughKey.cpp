/*
 * Builds the box that tells the runner how many keys are missing, and returns its root with the
 * two number labels still to be filled through the returned Refs. The root carries the canvas, the
 * MessageBuyKeys component and the animator, which moves the child named "Box" while the shade
 * stays put. Both buttons report to that one component, by method name.
 */
#include "content/pages/dialogs/MesNotEnoughKey.h"

#include "content/pages/PageArt.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBlocks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "pages/dialogs/MessageBuyKeys.h"

namespace {
constexpr Vector2 kBoxSize{384, 376};
// As an anchor this is about 0.873 of the height: in a box 376 high the icon's centre lies about
// 48 below the top edge, so its 64 units span 16 to 80.
constexpr float kPanelBand = 1 - 57.0f / 448;  // the middle of the drawn box's top band
constexpr Vector2 kButton{160, 80};
// A button 160 wide centred at 88 spans 8 to 168 from the middle: 16 between the two, and 24 left
// to the box's edge at 192.
constexpr float kButtonApart = 88;  // from the box's middle to each button's
constexpr float kKeyIcon = 44;
constexpr int kAboveThePage = 60;  // over the in-run display and the cracked screen
const Color kShade = Color::FromBytes(0, 0, 0, 150);
const Color kTitle = Color::FromBytes(255, 209, 102);

// Adds one button to the foot of the box, x being its offset from the middle. The caption's key
// goes to TableText with message->tableLabels, so the component must exist before this is called.
void DialogButton(const char* name, Transform* box, float x, const char* picture, const char* key,
                  MessageBuyKeys* message, const char* method) {
  RectTransform* at = UiBuild::Element(name, box, {0.5f, 0}, {x, 70}, kButton);
  PageArt::ArtButton(at, picture, message, method);
  RectTransform* text = UiBuild::Filling("Text", at->transform, 10);
  // Lifts the caption onto the drawn face, clear of the shadow along the picture's lower edge.
  text->anchoredPosition.y = 4;
  PageArt::TableText(text, key, message->tableLabels);
}
}  // namespace

MesNotEnoughKey MesNotEnoughKey::Build(Transform* parent) {
  MesNotEnoughKey built;
  RectTransform* root = UiBuild::Filling("MesNotEnoughKey", parent);
  auto* canvas = root->gameObject->AddComponent<Canvas>();
  canvas->sortingOrder = kAboveThePage;
  canvas->fitInside = true;  // the whole box on a wide window too
  auto* message = root->gameObject->AddComponent<MessageBuyKeys>();
  root->gameObject->AddComponent<Animator>()->controller = AnimatorBlocks::OpenClose(
      AnimatorBlocks::PopIn(0.25f, "Box"), AnimatorBlocks::PopOut(0.2f, "Box"));
  // The shade takes every press meant for the run behind; only the buttons decide.
  UiBuild::Panel(UiBuild::Filling("Shade", root->transform), kShade);

  RectTransform* box = UiBuild::Element("Box", root->transform, {0.5f, 0.5f}, {}, kBoxSize);
  PageArt::Art(box, "ui-panel");
  PageArt::Art(UiBuild::Element("IconKey", box->transform, {0.5f, kPanelBand}, {}, {64, 64}),
               "icon-key")
      ->raycastTarget = false;
  built.textNeedKeys = PageArt::Digits(
      UiBuild::Element("TextNeedKeys", box->transform, {0.5f, 1}, {0, -132}, {340, 56}), 34,
      TextAnchor::MiddleCenter);
  built.textNeedKeys->color = kTitle;
  // The keys owned: a key and the count beside it.
  PageArt::Art(UiBuild::Element("IconTotalKey", box->transform, {0.5f, 1}, {-34, -196},
                                {kKeyIcon, kKeyIcon}),
               "icon-key")
      ->raycastTarget = false;
  // Left-aligned from x = -9, just after the key icon, which ends at -34 + 22 = -12, so the count
  // stays beside the key however many digits it has.
  built.textTotalKeySave = PageArt::Digits(
      UiBuild::Element("TextTotalKeySave", box->transform, {0.5f, 1}, {36, -196}, {90, 44}), 30,
      TextAnchor::MiddleLeft);
  DialogButton("ButtonApply", box->transform, -kButtonApart, "ui-button-green", "menuApply",
               message, "ButtonApply");
  DialogButton("ButtonCancel", box->transform, kButtonApart, "ui-button-orange", "menuCancel",
               message, "ButtonCancel");

  root->gameObject->SetActive(false);
  built.mesNotEnoughKey = root->gameObject;
  return built;
}
