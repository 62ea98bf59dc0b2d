#pragma once
// The language list dialog: one row per offered language, each with its flag and its own name
// in its own font. A row's ButtonLanguage sends "ChangeLanguage" with its index here; the choice
// is saved, every open label switches at once and the dialog closes. The back key closes it too.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Label.h"

class RectTransform;

class MessageListLanguage : public Component {
 public:
  Ref<GameObject> settingBox;      // the settings dialog, refreshed after a choice
  Ref<GameObject> pauseBox;        // the pause dialog, likewise
  Ref<RectTransform> contentList;  // holds the row template's first build, named "Item"
  Ref<Label> textTitle;
  const Template* itemTemplate = nullptr;  // builds the rows after the first

  void StartShowMessage();
  void ChangeLanguage(int indexLang);
  void CloseListLanguage();
  void DeactiveBox();
  void Update() override;
  const MethodTable& Methods() const override;

 private:
  void ShowRow(GameObject& row, int index);
};

class ButtonLanguage : public Component {
 public:
  int indexLang = 0;
  Ref<GameObject> listLanguageBox;

  void ClickButton();
  const MethodTable& Methods() const override;
};
