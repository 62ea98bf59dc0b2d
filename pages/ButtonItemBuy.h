#pragma once
// One in-run item button (a head start or a score booster): a press in play uses one from stock,
// saves the new count and sets the item to work on the runner; the last one closes the button,
// and the button above drops into its place. During the guide the head start is its last step.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/FallIntoPlace.h"

class ButtonItemBuy : public Component {
 public:
  std::string codeItem;  // "headStart" or "scoreBooster"

  void ClickButton();
  // The button below closed: this one falls into its place.
  void AddForeDown();
  // The guide's last hint has been read.
  void RemoveGuide();
  void Start() override;
  void FixedUpdate() override;
  const MethodTable& Methods() const override;

 private:
  void ShowCount(int count);
  void Close();
  float restY_ = 0;  // its place in the column: where it was laid out, or the freed one
  FallIntoPlace fall_;
};
