#include "content/pages/dialogs/MesPauseGame.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBlocks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "pages/dialogs/MessagePauseGame.h"

namespace {
constexpr Vector2 kBoxSize{384, 376};  // resume and home; the settings row adds its height
constexpr float kSettingRow = 92;
constexpr float kPanelBand = 1 - 57.0f / 448;  // the middle of the drawn box's top band
constexpr Vector2 kResume{140, 140};
constexpr Vector2 kWideButton{280, 84};
constexpr float kIcon = 52;
constexpr int kAboveThePage = 60;  // over the in-run display and the end-of-run panel
const Color kShade = Color::FromBytes(0, 0, 0, 150);

// A drawn button with an icon at its left and a table text beside it.
Button* IconButton(const char* name, Transform* box, float y, const char* picture, const char* icon,
                   const char* key, Component* message, const char* method,
                   std::vector<TableLabel>& labels) {
  RectTransform* at = UiBuild::Element(name, box, {0.5f, 1}, {0, y}, kWideButton);
  Button* button = PageArt::ArtButton(at, picture, message, method);
  PageArt::Art(
      UiBuild::Element("Icon", at->transform, {0, 0.5f}, {kIcon / 2 + 18, 4}, {kIcon, kIcon}), icon)
      ->raycastTarget = false;
  RectTransform* text = UiBuild::Filling("Text", at->transform, 8);
  text->sizeDelta.x -= kIcon + 16;
  text->anchoredPosition = {(kIcon + 16) / 2, 4};
  PageArt::TableText(text, key, labels);
  return button;
}
}  // namespace

MesPauseGame MesPauseGame::Build(Transform* parent) {
  MesPauseGame built;
  RectTransform* root = UiBuild::Filling("MesPauseGame", parent);
  root->gameObject->AddComponent<Canvas>()->sortingOrder = kAboveThePage;
  root->gameObject->GetComponent<Canvas>()->fitInside = true;  // the whole box on a wide window too
  auto* message = root->gameObject->AddComponent<MessagePauseGame>();
  auto* animator = root->gameObject->AddComponent<Animator>();
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  // The countdown stays up as the box closes; it hides the dialog when it ends.
  animator->controller = AnimatorBlocks::OpenClose(AnimatorBlocks::PopIn(0.25f, "Box"),
                                                   AnimatorBlocks::PopOut(0.2f, "Box"), "");

  // The shade takes every press meant for the run behind.
  UiBuild::Panel(UiBuild::Filling("Shade", root->transform), kShade);
  RectTransform* box = UiBuild::Element("Box", root->transform, {0.5f, 0.5f}, {}, kBoxSize);
  PageArt::Art(box, "ui-panel");
  message->box = box->gameObject;
  message->boxHeight = kBoxSize.y;
  message->settingRowHeight = kSettingRow;
  // Held at the band's height in the box's proportion, as the box grows with the settings row.
  PageArt::Art(UiBuild::Element("IconPause", box->transform, {0.5f, kPanelBand}, {}, {64, 64}),
               "icon-pause")
      ->raycastTarget = false;
  PageArt::ArtButton(UiBuild::Element("ButtonClose", box->transform, {0.5f, 1}, {0, -168}, kResume),
                     "icon-resume", message, "ButtonCloseClick");
  IconButton("ButtonHome", box->transform, -300, "ui-button-blue", "icon-home", "playGoHome",
             message, "ButtonHomeClick", built.tableLabels);
  message->buttonSetting =
      IconButton("ButtonSetting", box->transform, -300 - kSettingRow, "ui-button-orange",
                 "icon-settings", "playSetting", message, "ButtonSettingClick", built.tableLabels);
  message->buttonSetting->gameObject->SetActive(false);

  RectTransform* count =
      UiBuild::Element("CountTimeResume", root->transform, {0.5f, 0.5f}, {0, 90}, {360, 220});
  auto* timer = count->gameObject->AddComponent<MessageTimeCount>();
  timer->whenDone = message;
  timer->textStartIn = PageArt::TableText(
      UiBuild::Element("TextStartIn", count->transform, {0.5f, 1}, {0, -30}, {360, 56}),
      "playStartIn", built.tableLabels);
  timer->textNumber = PageArt::Digits(
      UiBuild::Element("TextNumber", count->transform, {0.5f, 0}, {0, 70}, {200, 140}), 110,
      TextAnchor::MiddleCenter);
  timer->textNumber->color = Color::FromBytes(255, 209, 102);
  message->countTimeResume = count->gameObject;
  count->gameObject->SetActive(false);

  message->tableLabels = built.tableLabels;
  root->gameObject->SetActive(false);
  built.mesPauseGame = root->gameObject;
  return built;
}
