/*
 * Runs the timed offer of a revival after a crash. StartShowMessage fills in the texts and arms
 * the countdown, and FixedUpdate then drains the ring. The save button, a tap outside and the ring
 * running out can each end the offer; mesShow is the guard they share, so the first one clears it
 * and a later one does nothing. Declining goes through DeclineRevival, which ends the run before
 * the dialog's object is switched off.
 */
#include "pages/dialogs/MessageSaveMe.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBlocks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "localisation/AllLanguages.h"
#include "state/Modules.h"

namespace {
// A label that is not there is skipped. Without a font the label keeps its own, as the two key
// numbers do.
void SetText(const Ref<Label>& handle, const std::string& text, const FontPtr& font = nullptr) {
  Label* label = handle.Get();
  if (!label) return;
  label->text = text;
  if (font) label->font = font;
}
}  // namespace

void MessageSaveMe::StartShowMessage() {
  if (GameObject* share = butShareVideo.Get()) share->SetActive(true);
  FontPtr fontA = AllLanguages::FontA(Modules::indexLanguage);
  SetText(textSaveMe, AllLanguages::Current(AllLanguages::Texts().playSaveMe), fontA);
  SetText(textButUpVideo, AllLanguages::Current(AllLanguages::Texts().menuUpVideo), fontA);
  SetText(totalTextKey, std::to_string(Modules::totalKey));
  SetText(textKey, std::to_string(Modules::SaveMePrice()));
  if (Picture* ring = iconCooldown.Get()) ring->fillAmount = 1;
  // The limit is held in physics steps because FixedUpdate adds one to tunTime per call.
  totalTime = Modules::SecondsToTimePerFrame(static_cast<float>(timeCooldown));
  tunTime = 0;
  mesShow = true;
}

void MessageSaveMe::FixedUpdate() {
  if (!mesShow) return;
  // With totalTime 250, step 50 leaves the ring at 0.8. The step that reaches 250 draws it empty
  // and returns, so the decline comes one call later. A totalTime of 0 declines at once and never
  // reaches the division.
  if (tunTime < totalTime) {
    ++tunTime;
    if (Picture* ring = iconCooldown.Get())
      ring->fillAmount = 1 - static_cast<float>(tunTime) / static_cast<float>(totalTime);
    return;
  }
  mesShow = false;
  Decline();
}

void MessageSaveMe::ButtonSaveMeClick() {
  if (!mesShow) return;  // the offer has run out
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The result is looked at only after Close, so the box goes away whether or not the revival went
  // through.
  bool revived = Modules::HandleReborn();
  tunTime = 0;
  mesShow = false;
  Close();
  if (revived) return;
  // On this path the run is not ended here: the player may still get keys in the other dialog.
  if (GameObject* buyKeys = Modules::mesNotEnoughKey.Get()) {
    buyKeys->SetActive(true);
    if (auto* animator = buyKeys->GetComponent<Animator>())
      animator->SetTrigger(AnimatorBlocks::TriggerOpen);
    buyKeys->SendMessage("StartShowMessage");
    return;
  }
  Log::Info("save me: " + std::to_string(Modules::totalKey) + " keys, " +
            std::to_string(Modules::SaveMePrice()) + " needed; the run ends");
  Decline();
}

void MessageSaveMe::PanelOutsideClick() {
  if (!mesShow) return;
  mesShow = false;
  Decline();
}

void MessageSaveMe::Decline() {
  DeclineRevival();
  gameObject->SetActive(false);
}

// Static, so a revival can be declined without an instance of this dialog.
void MessageSaveMe::DeclineRevival() {
  Modules::EndRunWithoutRevival();
  if (GameObject* crack = Modules::panelCrackGlass.Get()) crack->SetActive(false);
}

// Without an animator controller no closing animation can play, so the box is switched off
// directly.
void MessageSaveMe::Close() {
  if (auto* animator = GetComponent<Animator>(); animator && animator->controller)
    animator->SetTrigger(AnimatorBlocks::TriggerClose);
  else
    DeactiveBox();
}

void MessageSaveMe::DeactiveBox() {
  gameObject->SetActive(false);
}

const MethodTable& MessageSaveMe::Methods() const {
  static const MethodTable table = MethodTable()
                                       .Add<&MessageSaveMe::StartShowMessage>("StartShowMessage")
                                       .Add<&MessageSaveMe::ButtonSaveMeClick>("ButtonSaveMeClick")
                                       .Add<&MessageSaveMe::PanelOutsideClick>("PanelOutsideClick")
                                       .Add<&MessageSaveMe::DeactiveBox>("DeactiveBox");
  return table;
}
