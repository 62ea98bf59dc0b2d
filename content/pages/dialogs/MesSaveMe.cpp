#include "content/pages/dialogs/MesSaveMe.h"

#include "content/pages/PageArt.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBlocks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "pages/dialogs/MessageSaveMe.h"

namespace {
constexpr Vector2 kBoxSize{384, 420};
constexpr float kPanelBand = 1 - 57.0f / 448;  // the middle of the drawn box's top band
constexpr float kRing = 150;
constexpr float kRingRise = 20;  // from the box's middle, clear of the band
constexpr float kKeyIcon = 44;
const Color kShade = Color::FromBytes(0, 0, 0, 140);
const Color kBoxInside = Color::FromBytes(43, 63, 140);  // the drawn box's face, ui-panel.svg
const Color kRingBack = Color::FromBytes(20, 34, 64);
const Color kRingFill = Color::FromBytes(255, 200, 60);
const Color kTitle = Color::FromBytes(255, 230, 120);

Label* Caption(const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size,
               float fontSize, TextAnchor align, Color colour = Color::white()) {
  Label* label = UiBuild::Text(UiBuild::Element(name, parent, anchor, at, size), "",
                               Fonts::Default(), fontSize, align, colour);
  label->wrap = false;
  label->raycastTarget = false;
  return label;
}

// The ring: a dark disc under a bright one whose radial fill is the time left.
Picture* Ring(Transform* parent) {
  static const TexturePtr disc = UiBuild::Disc(128);
  RectTransform* back =
      UiBuild::Element("RingBack", parent, {0.5f, 0.5f}, {0, kRingRise}, {kRing, kRing});
  Picture* under = UiBuild::Panel(back, kRingBack);
  under->sprite = Sprite::Whole(disc, "disc");
  under->raycastTarget = false;
  Picture* ring = UiBuild::Panel(UiBuild::Filling("IconCooldown", back->transform), kRingFill);
  ring->sprite = under->sprite;
  ring->fillMethod = FillMethod::Radial360;
  ring->raycastTarget = false;
  RectTransform* hole =
      UiBuild::Element("RingHole", back->transform, {0.5f, 0.5f}, {}, {kRing - 32, kRing - 32});
  Picture* inner = UiBuild::Panel(hole, kBoxInside);
  inner->sprite = under->sprite;
  inner->raycastTarget = false;
  return ring;
}
}  // namespace

MesSaveMe MesSaveMe::Build(Transform* parent) {
  RectTransform* root = UiBuild::Filling("MesSaveMeBox", parent);
  root->gameObject->AddComponent<Canvas>()->fitInside = true;  // the whole box on any screen
  auto* message = root->gameObject->AddComponent<MessageSaveMe>();
  root->gameObject->AddComponent<Animator>()->controller = AnimatorBlocks::OpenClose(
      AnimatorBlocks::PopIn(0.25f, "Box"), AnimatorBlocks::PopOut(0.2f, "Box"));
  // A tap outside the box declines the offer. (A canvas draws its children, not itself.)
  RectTransform* shade = UiBuild::Filling("PanelOutside", root->transform);
  UiBuild::Panel(shade, kShade);
  shade->gameObject->AddComponent<Button>()->AddListener(message, "PanelOutsideClick");

  RectTransform* box = UiBuild::Element("Box", root->transform, {0.5f, 0.5f}, {}, kBoxSize);
  PageArt::Art(box, "ui-panel");
  // A revival: the heart in the box's band.
  PageArt::Art(UiBuild::Element("IconRevive", box->transform, {0.5f, kPanelBand}, {}, {60, 60}),
               "mission-heart")
      ->raycastTarget = false;
  message->iconCooldown = Ring(box->transform);
  Transform* ring = box->transform->Find("RingBack");
  // The price in the ring's middle, a key beside it.
  message->textKey =
      Caption("TextKey", ring, {0.5f, 0.5f}, {-30, 0}, {80, 60}, 46, TextAnchor::MiddleRight);
  PageArt::Art(UiBuild::Element("IconKey", ring, {0.5f, 0.5f}, {30, 0}, {kKeyIcon, kKeyIcon}),
               "icon-key")
      ->raycastTarget = false;
  // The keys owned, under the ring.
  PageArt::Art(UiBuild::Element("IconTotalKey", box->transform, {0.5f, 0}, {-40, 124}, {36, 36}),
               "icon-key")
      ->raycastTarget = false;
  message->totalTextKey = Caption("TotalTextKey", box->transform, {0.5f, 0}, {30, 124}, {100, 40},
                                  28, TextAnchor::MiddleLeft);
  RectTransform* save =
      UiBuild::Element("ButtonSaveMe", box->transform, {0.5f, 0}, {0, 60}, {260, 84});
  PageArt::ArtButton(save, "ui-button-green", message, "ButtonSaveMeClick");
  // The button's own caption reads the offer ("Save me!"), in the current language.
  RectTransform* caption = UiBuild::Filling("Text", save->transform, 8);
  caption->anchoredPosition.y = 4;  // on the drawn face, above its shadow
  message->textSaveMe =
      UiBuild::Text(caption, "", Fonts::Default(), 30, TextAnchor::MiddleCenter, kTitle);
  message->textSaveMe->shadow = true;
  message->textSaveMe->upperCase = true;
  message->textButUpVideo = nullptr;  // no video to share from a desktop run

  root->gameObject->SetActive(false);
  return {root->gameObject, message};
}
