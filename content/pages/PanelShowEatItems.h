#pragma once
// The timer panel of a power-up in the in-run display, one template per column: its icon, a bar
// that empties as the time runs out and a count (the boards left for a hoverboard). It pops in on
// "TriOpen", shrinks away on "TriClose", and carries the runner's timer (PanelShowUseItem).

#include "engine/core/Template.h"

struct PanelShowEatItems {
  // The left column's template stands in the first row over the bottom-left corner, the right's
  // over the bottom-right; Modules::SetPanelShowItem lifts a copy to its row.
  static const Template& Left();
  static const Template& Right();
};
