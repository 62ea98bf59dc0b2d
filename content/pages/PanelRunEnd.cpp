/*
 * Builds the end-of-run panel on a canvas of its own: a shade over the whole screen, then a box
 * with a title, three result lines and two buttons. The labels start empty and the root inactive,
 * so the page sets the texts through the returned handles and then activates the panel.
 */
#include "content/pages/PanelRunEnd.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace {
constexpr Vector2 kBoxSize{400, 420};
constexpr Vector2 kLineSize{340, 50};
constexpr Vector2 kButtonSize{150, 64};
constexpr float kFirstLine = -120;  // from the box's top to the first result line
constexpr float kLineStep = -60;
constexpr float kButtonRise = 60;    // from the box's bottom to the buttons' centres
constexpr float kButtonSpread = 90;  // from the box's centre line to each button's centre
constexpr int kAboveThePage = 50;    // over the in-run display, under an advert
const Color kShade{0, 0, 0, 0.45f};
const Color kBox = Color::FromBytes(24, 36, 78);
const Color kHome = Color::FromBytes(90, 100, 130);
const Color kPlay = Color::FromBytes(60, 170, 80);

Label* Line(const char* name, Transform* box, int row, float size) {
  RectTransform* line =
      UiBuild::Element(name, box, {0.5f, 1}, {0, kFirstLine + kLineStep * row}, kLineSize);
  Label* label = UiBuild::Text(line, "", Fonts::ForLanguage("EN", FontRole::Heading), size,
                               TextAnchor::MiddleCenter);
  // A long number stays on one line and can't run into the row below.
  label->wrap = false;
  return label;
}
}  // namespace

PanelRunEnd PanelRunEnd::Build(Transform* parent, Component* behaviour) {
  PanelRunEnd panel;
  GameObject* root = GameObject::Create("PanelRunEnd", parent);
  root->AddComponent<Canvas>()->sortingOrder = kAboveThePage;
  root->AddComponent<RectTransform>()->Stretch();
  panel.panelRunEnd = root;
  // The shade takes every press, so no swipe reaches the track behind.
  UiBuild::Panel(UiBuild::Filling("Shade", root->transform), kShade);

  RectTransform* box = UiBuild::Element("Box", root->transform, {0.5f, 0.5f}, {}, kBoxSize);
  UiBuild::Panel(box, kBox);
  panel.textTitle =
      UiBuild::Text(UiBuild::Element("TextTitle", box->transform, {0.5f, 1}, {0, -50}, kLineSize),
                    "", Fonts::ForLanguage("EN", FontRole::Heading), 38, TextAnchor::MiddleCenter);
  panel.textScore = Line("TextScore", box->transform, 0, 30);
  panel.textCoin = Line("TextCoin", box->transform, 1, 30);
  panel.textBestScore = Line("TextBestScore", box->transform, 2, 26);

  // Centres 90 to each side with a width of 150 leave 30 between the buttons and 35 to the box's
  // sides. Their top is 328 below the box's top, and the last result line ends at 265.
  panel.buttonGoHome =
      UiBuild::MakeButton(UiBuild::Element("ButtonGoHome", box->transform, {0.5f, 0},
                                           {-kButtonSpread, kButtonRise}, kButtonSize),
                          "Menu", behaviour, "ButtonGoHomeClick", kHome);
  panel.buttonPlay =
      UiBuild::MakeButton(UiBuild::Element("ButtonPlay", box->transform, {0.5f, 0},
                                           {kButtonSpread, kButtonRise}, kButtonSize),
                          "Play", behaviour, "ButtonPlayClick", kPlay);

  // Switched off at the root, so canvas, shade and buttons appear and vanish together.
  root->SetActive(false);
  return panel;
}
