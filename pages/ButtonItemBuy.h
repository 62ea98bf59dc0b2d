#pragma once
// One in-run item button (a head start or a score booster): a press in play uses one from stock,
// saves the new count and sets the item to work on the runner; the last one closes the button,
// and the button above drops into its place. During the guide the head start is its last step.

#include <string>

#include "engine/core/Component.h"

class ButtonItemBuy : public Component {
 public:
  std::string codeItem;  // "headStart" or "scoreBooster"

  void ClickButton();
  // The button below closed: this one takes its place.
  void AddForeDown();
  // The guide's last hint has been read.
  void RemoveGuide();
  const MethodTable& Methods() const override;

 private:
  void ShowCount(int count);
  void Close();
};
