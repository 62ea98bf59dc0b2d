#pragma once
// What the run flow knows of a power-up's timer panel: where it sits, which item it times and the
// range its duration is drawn from. The runner's timer (PanelShowUseItem) counts it down and ends
// the item; the run flow only lays panels out and restarts them.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "state/TypeItems.h"

class ItemTimerPanel : public Component {
 public:
  int numberSlot = 0;  // even: left column, odd: right column; row = slot / 2
  TypeItems codeItemNow = TypeItems::coin;
  Vector2 timeUseItem{};  // duration range in seconds

  // A new duration drawn from newTime; the count starts again.
  virtual void ResetTime(Vector2 newTime) = 0;
  // Shown in its slot, new or kept from an earlier use: it comes in as a new panel does.
  virtual void Enter() = 0;
};
