/*
 * Builds the loading screen from back to front: the backdrop, the row of icons, then the plate
 * with its label. The label is returned empty, for its text to be set from outside.
 */
#include "content/pages/PageLoading.h"

#include <vector>

#include "content/icons/GameIcons.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace {
const Color kBackdrop = Color::FromBytes(58, 134, 255);
const Color kPlate{0.05f, 0.08f, 0.2f, 0.55f};
constexpr Vector2 kPlateSize{380, 60};
constexpr float kPlateRise = 140;  // from the bottom of the screen
// The icons' lower edge is at 250 - 32 = 218 and the plate's top at 140 + 30 = 170, so 48 stays
// free between them.
constexpr float kIconSize = 64, kIconGap = 8, kIconRise = 250;

// The power-ups of a run in a row above the label, as a foretaste while the track is laid.
void AddPowerUpRow(Transform* parent) {
  std::vector<SpritePtr> icons;
  for (const GameIcon& icon : GameIcons::Slots())
    if (icon.slot == "listIconItem") icons.push_back(icon.sprite);
  float step = kIconSize + kIconGap;
  // Centres the row on the screen: three icons with a step of 72 start at -72 and follow at 0 and
  // 72. With no icons the loop doesn't run and x goes unused.
  float x = -step * static_cast<float>(icons.size() - 1) / 2;
  for (const SpritePtr& sprite : icons) {
    RectTransform* at =
        UiBuild::Element("IconItem", parent, {0.5f, 0}, {x, kIconRise}, {kIconSize, kIconSize});
    auto* picture = at->gameObject->AddComponent<Picture>();
    picture->sprite = sprite;
    picture->raycastTarget = false;
    x += step;
  }
}
}  // namespace

PageLoading PageLoading::Build(Transform* parent) {
  PageLoading page;
  GameObject* root = GameObject::Create("ContainLoading", parent);
  root->AddComponent<Canvas>();
  root->AddComponent<RectTransform>()->Stretch();
  page.containLoading = root;
  UiBuild::Panel(UiBuild::Filling("Backdrop", root->transform), kBackdrop);
  AddPowerUpRow(root->transform);
  RectTransform* plate =
      UiBuild::Element("PlateWait", root->transform, {0.5f, 0}, {0, kPlateRise}, kPlateSize);
  UiBuild::Panel(plate, kPlate);
  page.textWaitMoment =
      UiBuild::Text(UiBuild::Filling("TextWaitMoment", plate->transform, 8), "",
                    Fonts::ForLanguage("EN", FontRole::Body), 28, TextAnchor::MiddleCenter);
  return page;
}
