/*
 * Fills the language list with one row per supported language and applies the one the player
 * picks. StartShowMessage rebuilds the rows, and the ButtonLanguage on a row holds that row's
 * index and sends ChangeLanguage to the box. The box then stores and saves the choice, refreshes
 * the labels and the open dialogs, and closes. Methods are reached by name, so the strings in the
 * method tables must match those given to SendMessage.
 */
#include "localisation/MessageListLanguage.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBlocks.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "localisation/AllLanguages.h"
#include "localisation/LanguageLabel.h"
#include "state/Modules.h"

namespace {
constexpr const char* kItem = "Item";

void PlayButtonSound() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void RefreshIfOpen(const Ref<GameObject>& dialog, const char* method) {
  if (GameObject* box = dialog.Get(); box && box->activeInHierarchy()) box->SendMessage(method);
}
}  // namespace

void MessageListLanguage::StartShowMessage() {
  int current = Modules::indexLanguage;
  if (Label* title = textTitle.Get()) {
    title->richText = true;
    title->font = AllLanguages::FontA(current);
    title->text = AllLanguages::Current(AllLanguages::Texts().menuLanguage);
  }
  RectTransform* list = contentList.Get();
  if (!list) return;
  GameObject* item = nullptr;
  // A copy of the child list, because the loop destroys children while walking it.
  std::vector<Transform*> children = list->transform->children();
  for (Transform* child : children) {
    // The first child with this name is kept for reuse and the rest are removed, so opening the
    // list again does not pile up rows.
    if (child->gameObject->name == kItem && !item)
      item = child->gameObject;
    else
      Destroy(child->gameObject);
  }
  if (!item) return;
  bool first = true;
  for (int i = 0; i < AllLanguages::count; ++i) {
    if (!AllLanguages::listSupport[static_cast<size_t>(i)]) continue;
    GameObject* row = item;
    if (!first) {
      // Without a template only the first supported language gets a row.
      if (!itemTemplate) break;
      row = Instantiate(*itemTemplate, list->transform);
    }
    first = false;
    ShowRow(*row, i);
  }
}

void MessageListLanguage::ShowRow(GameObject& row, int index) {
  size_t i = static_cast<size_t>(index);
  // If the icon list is too short or its entry is unset, the row keeps the picture it has.
  if (Transform* avatar = row.transform->Find("Avatar"))
    if (auto* picture = avatar->gameObject->GetComponent<Picture>();
        picture && i < AllLanguages::listIconLang.size() && AllLanguages::listIconLang[i])
      picture->sprite = AllLanguages::listIconLang[i];
  if (Transform* name = row.transform->Find("Name"))
    if (auto* label = name->gameObject->GetComponent<Label>()) {
      // The row's own language picks the font, not the current one, since each name is written in
      // its own script.
      label->font = AllLanguages::FontA(index);
      label->text = AllLanguages::listLanguage[i];
    }
  if (auto* button = row.GetComponent<ButtonLanguage>()) {
    button->indexLang = index;
    button->listLanguageBox = gameObject;
  }
}

void MessageListLanguage::ChangeLanguage(int indexLang) {
  // An index out of range or an unsupported language is ignored: nothing is saved and the list
  // stays open.
  if (indexLang < 0 || indexLang >= AllLanguages::count ||
      !AllLanguages::listSupport[static_cast<size_t>(indexLang)])
    return;
  // Set before the refresh, because LanguageLabel::Refresh reads the language from here.
  Modules::indexLanguage = indexLang;
  Modules::SaveSettingValue();  // the code under "SaveSetLanguage"
  LanguageLabel::RefreshAll();
  RefreshIfOpen(settingBox, "StartShowMessage");
  RefreshIfOpen(pauseBox, "UpdateLanguages");
  CloseListLanguage();
}

void MessageListLanguage::CloseListLanguage() {
  PlayButtonSound();
  // With an animator controller this only triggers the closing; the box stays active until
  // DeactiveBox is called. Without one it is hidden at once.
  if (auto* animator = GetComponent<Animator>(); animator && animator->controller)
    animator->SetTrigger(AnimatorBlocks::TriggerClose);
  else
    DeactiveBox();
}

void MessageListLanguage::DeactiveBox() {
  gameObject->SetActive(false);
}

void MessageListLanguage::Update() {
  if (Input::BackPressed()) CloseListLanguage();
}

const MethodTable& MessageListLanguage::Methods() const {
  static const MethodTable table = [] {
    MethodTable t;
    t.Add<&MessageListLanguage::StartShowMessage>("StartShowMessage")
        .Add<&MessageListLanguage::ChangeLanguage>("ChangeLanguage")
        .Add<&MessageListLanguage::CloseListLanguage>("CloseListLanguage")
        .Add<&MessageListLanguage::DeactiveBox>("DeactiveBox");
    return t;
  }();
  return table;
}

void ButtonLanguage::ClickButton() {
  PlayButtonSound();
  // Sent by name with the index as argument; if the box is gone, the click only makes its sound.
  if (GameObject* box = listLanguageBox.Get()) box->SendMessage("ChangeLanguage", indexLang);
}

const MethodTable& ButtonLanguage::Methods() const {
  static const MethodTable table = [] {
    MethodTable t;
    t.Add<&ButtonLanguage::ClickButton>("ClickButton");
    return t;
  }();
  return table;
}
