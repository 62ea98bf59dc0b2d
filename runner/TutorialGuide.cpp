/*
 * Finds the text line, the table entry and the Label before changing anything, so if one is
 * missing the panel stays as it was.
 */
#include "runner/TutorialGuide.h"

#include "engine/core/GameObject.h"
#include "localisation/AllLanguages.h"
#include "localisation/LanguageLabel.h"
#include "state/Modules.h"

void ShowGuideText(GameObject& panel, std::string_view textName) {
  Transform* line = panel.transform->Find("TextGuide");
  const LocalText* text = AllLanguages::Find(textName);
  if (!line || !text) return;
  if (auto* label = line->gameObject->GetComponent<Label>()) ShowTableText(*label, *text);
}
