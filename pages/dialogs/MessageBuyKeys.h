#pragma once
// The not-enough-keys dialog, opened by the save-me dialog when the player could not pay the
// revival: it shows the keys needed and the keys owned (written by the main page). Apply tries
// the revival once more and ends the run when the keys still lack; cancel ends the run.

#include <vector>

#include "engine/core/Component.h"
#include "localisation/LanguageLabel.h"

class MessageBuyKeys : public Component {
 public:
  std::vector<TableLabel> tableLabels;  // the buttons' captions

  void StartShowMessage();
  void ButtonApply();
  void ButtonCancel();
  void DeactiveBox();
  const MethodTable& Methods() const override;
};
