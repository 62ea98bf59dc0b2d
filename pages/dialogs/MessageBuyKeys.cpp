/*
 * Gives the player a last try at paying for a revival. Opening it has the main page write the key
 * texts, and either button hides the dialog, after a revival or after declining one.
 */
#include "pages/dialogs/MessageBuyKeys.h"

#include "engine/core/GameObject.h"
#include "pages/PageMainGame.h"
#include "pages/dialogs/MessageSaveMe.h"
#include "state/Modules.h"

const MethodTable& MessageBuyKeys::Methods() const {
  static const MethodTable table = MethodTable()
                                       .Add<&MessageBuyKeys::StartShowMessage>("StartShowMessage")
                                       .Add<&MessageBuyKeys::ButtonApply>("ButtonApply")
                                       .Add<&MessageBuyKeys::ButtonCancel>("ButtonCancel")
                                       .Add<&MessageBuyKeys::DeactiveBox>("DeactiveBox");
  return table;
}

void MessageBuyKeys::StartShowMessage() {
  ShowTableLabels(tableLabels);
  if (PageMainGame* page = PageMainGame::Current()) {
    // The price is asked for at each opening, so the text matches what a revival costs now.
    page->UpdateNeedKeys(Modules::SaveMePrice());
    page->UpdateKeys();
  }
}

void MessageBuyKeys::ButtonApply() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // A false result means no revival took place, and the run is then declined just as by cancel.
  if (!Modules::HandleReborn()) MessageSaveMe::DeclineRevival();
  DeactiveBox();
}

void MessageBuyKeys::ButtonCancel() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  MessageSaveMe::DeclineRevival();
  DeactiveBox();
}

void MessageBuyKeys::DeactiveBox() {
  gameObject->SetActive(false);
}
