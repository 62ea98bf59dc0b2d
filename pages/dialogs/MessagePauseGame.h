#pragma once
// The pause dialog: the run stands still (time scale 0) while it is open. Resume closes the box
// and counts down 3, 2, 1 before the run goes on; home settles the run's coins and best score and
// goes back to the menu. The back key resumes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "localisation/LanguageLabel.h"

class MessageTimeCount;

class MessagePauseGame : public Component {
 public:
  Ref<GameObject> box;              // the dialog's panel, closed before the countdown
  Ref<GameObject> countTimeResume;  // the countdown, with its MessageTimeCount
  Ref<Button> buttonSetting;        // shown once the settings dialog exists
  Ref<GameObject> mesSetting;
  float boxHeight = 0;         // the box with resume and home
  float settingRowHeight = 0;  // what the settings button adds to it
  std::vector<TableLabel> tableLabels;

  void ShowMessageBox();
  void UpdateLanguages();
  void ButtonCloseClick();
  void ButtonHomeClick();
  void ButtonSettingClick();
  // The countdown is over: the run goes on.
  void Resumed();
  bool Counting() const;
  void Update() override;
  const MethodTable& Methods() const override;
};

// The resume countdown: numberBegin, then one less each second of real time; at 0 the run goes
// on and the countdown hides.
class MessageTimeCount : public Component {
 public:
  Ref<Label> textStartIn, textNumber;
  int numberBegin = 3;
  int timeBegin = 0;        // the number shown
  Ref<Component> whenDone;  // told "Resumed" at the end

  void StartCount();
  void UpdateValueCount();
  void Update() override;
  const MethodTable& Methods() const override;

 private:
  float sinceStep_ = 0;
};
