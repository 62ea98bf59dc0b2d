#include "content/pages/HudPlay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace {
constexpr Vector2 kCounterSize{170, 44};
constexpr float kCounterInset = 95;  // from the screen's side to the counter's centre
constexpr float kCounterDrop = -32;  // from the top
const Color kPlate{0.05f, 0.08f, 0.2f, 0.55f};
constexpr Vector2 kXPointSize{74, 36};
const Color kXPoint{1.0f, 0.82f, 0.2f, 1};

Label* Counter(const char* name, Transform* parent, Vector2 corner, TextAnchor align) {
  float x = corner.x < 0.5f ? kCounterInset : -kCounterInset;
  RectTransform* plate = UiBuild::Element(name + std::string("Plate"), parent, corner,
                                          {x, kCounterDrop}, kCounterSize);
  UiBuild::Panel(plate, kPlate)->raycastTarget = false;  // shown only: a swipe may start on it
  Label* label = UiBuild::Text(UiBuild::Filling(name, plate->transform, 6), "",
                               Fonts::ForLanguage("EN", FontRole::Heading), 28, align);
  label->wrap = false;
  return label;
}
}  // namespace

HudPlay HudPlay::Build(Transform* parent) {
  HudPlay hud;
  GameObject* root = GameObject::Create("ContainUIPlay", parent);
  root->AddComponent<Canvas>();
  root->AddComponent<RectTransform>()->Stretch();
  hud.containUIPlay = root;
  hud.textScorePlay = Counter("TextScorePlay", root->transform, {1, 1}, TextAnchor::MiddleRight);
  hud.textCoinPlay = Counter("TextCoinPlay", root->transform, {0, 1}, TextAnchor::MiddleLeft);
  // The multiplier sits under the score's right end.
  RectTransform* x =
      UiBuild::Element("TextXPointPlayPlate", root->transform, {1, 1},
                       {-kCounterInset + kCounterSize.x * 0.5f - kXPointSize.x * 0.5f,
                        kCounterDrop - kCounterSize.y * 0.5f - kXPointSize.y * 0.5f - 4},
                       kXPointSize);
  UiBuild::Panel(x, kPlate)->raycastTarget = false;
  Label* multiplier = UiBuild::Text(UiBuild::Filling("TextXPointPlay", x->transform, 4), "x1",
                                    Fonts::ForLanguage("EN", FontRole::Heading), 26,
                                    TextAnchor::MiddleCenter, kXPoint);
  multiplier->wrap = false;
  hud.textXPointPlay = multiplier;
  hud.containEffectAddPoint =
      UiBuild::Element("ContainEffectAddPoint", x->transform, {0.5f, 0}, {0, -24}, {80, 36})
          ->gameObject;
  hud.containMesItems = UiBuild::Filling("ContainMesItems", root->transform)->gameObject;
  return hud;
}

const Template& HudPlay::PanelEffectAddPoint() {
  static const Template& recipe =
      Templates::Register({"PanelEffectAddPoint", [](GameObject& g) {
                             auto* rect = g.AddComponent<RectTransform>();
                             rect->Place({0.5f, 0.5f}, {}, {80, 36});
                             Label* label =
                                 UiBuild::Text(UiBuild::Filling("TextXPoint", g.transform), "",
                                               Fonts::ForLanguage("EN", FontRole::Heading), 30,
                                               TextAnchor::MiddleCenter, kXPoint);
                             label->wrap = false;
                           }});
  return recipe;
}
