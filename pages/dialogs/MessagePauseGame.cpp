/*
 * Pauses the run by setting the time scale to 0 and brings it back to 1 on leaving. Closing starts
 * a countdown on unscaled time, which at zero calls Resumed by name; without a countdown object
 * Resumed runs at once. Going home instead banks the score and coins and has the main page reset.
 * Whether the countdown object is active is the shared sign that a close is already under way.
 */
#include "pages/dialogs/MessagePauseGame.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "pages/PageMainGame.h"
#include "state/Modules.h"

const MethodTable& MessagePauseGame::Methods() const {
  static const MethodTable table =
      MethodTable()
          .Add<&MessagePauseGame::ShowMessageBox>("ShowMessageBox")
          .Add<&MessagePauseGame::UpdateLanguages>("UpdateLanguages")
          .Add<&MessagePauseGame::ButtonCloseClick>("ButtonCloseClick")
          .Add<&MessagePauseGame::ButtonHomeClick>("ButtonHomeClick")
          .Add<&MessagePauseGame::ButtonSettingClick>("ButtonSettingClick")
          .Add<&MessagePauseGame::Resumed>("Resumed");
  return table;
}

void MessagePauseGame::UpdateLanguages() {
  ShowTableLabels(tableLabels);
}

void MessagePauseGame::ShowMessageBox() {
  UpdateLanguages();
  if (GameObject* b = box.Get()) b->SetActive(true);
  // Counting reads this object's active state, so a countdown left showing would block both the
  // close button and the back key.
  if (GameObject* count = countTimeResume.Get()) count->SetActive(false);
  bool setting = mesSetting.Get();
  if (Button* button = buttonSetting.Get()) button->gameObject->SetActive(setting);
  // The box holds what it shows, with no empty row where the settings button would be.
  if (GameObject* b = box.Get(); b && boxHeight > 0)
    if (auto* rect = b->GetComponent<RectTransform>())
      rect->sizeDelta.y = boxHeight + (setting ? settingRowHeight : 0);
  Time::timeScale = 0;
}

bool MessagePauseGame::Counting() const {
  GameObject* count = countTimeResume.Get();
  return count && count->activeSelf();
}

void MessagePauseGame::Update() {
  if (Input::BackPressed() && !Counting()) ButtonCloseClick();
}

void MessagePauseGame::ButtonCloseClick() {
  // A second press would otherwise start the count over from its first number.
  if (Counting()) return;
  if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("TriClose");
  if (GameObject* count = countTimeResume.Get()) {
    count->SetActive(true);
    if (auto* timer = count->GetComponent<MessageTimeCount>()) timer->StartCount();
  } else {
    Resumed();
  }
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessagePauseGame::Resumed() {
  Time::timeScale = 1;
  gameObject->SetActive(false);
}

void MessagePauseGame::ButtonHomeClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  Modules::CheckShowAds();
  // Restored before the reset, or the menu would come up with its scaled time still stopped.
  Time::timeScale = 1;
  Modules::UpdateIndexRunTerrain();
  // The best score is replaced and saved only when this run beat it, whereas the run's coins are
  // added every time.
  if (Modules::scorePlayer > Modules::totalScore) {
    Modules::totalScore = Modules::scorePlayer;
    Modules::SaveScore();
  }
  Modules::totalCoin += Modules::coinPlayer;
  Modules::SaveCoin();
  gameObject->SetActive(false);
  // Cleared before the reset so that CheckTapNow does not start a new run straight from the menu.
  Modules::autoTapPlay = false;
  if (PageMainGame* page = PageMainGame::Current()) page->ResetGame();
}

void MessagePauseGame::ButtonSettingClick() {
  GameObject* setting = mesSetting.Get();
  if (!setting) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  setting->SetActive(true);
  setting->SendMessage("StartShowMessage");
  if (auto* animator = setting->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
}

const MethodTable& MessageTimeCount::Methods() const {
  static const MethodTable table =
      MethodTable()
          .Add<&MessageTimeCount::StartCount>("StartCount")
          .Add<&MessageTimeCount::UpdateValueCount>("UpdateValueCount");
  return table;
}

void MessageTimeCount::StartCount() {
  // Every count starts afresh, and the zeroed timer gives the first number its full second.
  timeBegin = numberBegin;
  sinceStep_ = 0;
  if (Label* number = textNumber.Get()) number->text = std::to_string(timeBegin);
}

void MessageTimeCount::Update() {
  // Real time: the run's clock stands still until the count is over.
  sinceStep_ += Time::unscaledDeltaTime;
  if (sinceStep_ < 1) return;
  // Taking off 1 instead of clearing keeps the remainder: at 1.25 seconds, 0.25 counts towards the
  // next step. One frame makes at most one step.
  sinceStep_ -= 1;
  UpdateValueCount();
}

void MessageTimeCount::UpdateValueCount() {
  timeBegin -= 1;
  if (Label* number = textNumber.Get()) number->text = std::to_string(timeBegin);
  // From 3 the numbers 3, 2 and 1 each stand for a second, and reaching 0 ends the count.
  if (timeBegin > 0) return;
  // Hidden before the call, so the pause dialog no longer counts as closing when Resumed runs.
  gameObject->SetActive(false);
  if (Component* done = whenDone.Get()) done->CallMethod("Resumed");
}
