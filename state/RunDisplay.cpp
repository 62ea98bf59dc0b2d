// Small pieces of the in-run display that the run flow owns: where the next power-up timer panel
// goes and the head start's lock.

#include <algorithm>

#include "state/Modules.h"
#include "state/RunSeams.h"

int Modules::ItemPanelSlot(std::vector<int> usedSlots) {
  // The in-run item buttons take the bottom-left place while the player owns any head start or
  // score booster: only the right column (odd slots) is left.
  bool onlyOdd = totalHeadStart != 0 || totalScoreBooster != 0;
  if (usedSlots.empty()) return onlyOdd ? 1 : 0;
  std::sort(usedSlots.begin(), usedSlots.end());
  int last = usedSlots.back() + 2;
  for (int s = 0; s <= last; ++s) {
    if (onlyOdd && s % 2 == 0) continue;
    if (!std::binary_search(usedSlots.begin(), usedSlots.end(), s)) return s;
  }
  return last;  // not reached: one of the two slots past the highest is free and allowed
}

void Modules::SetAllowHoverbike(bool valueSet) {
  if (allowUseHoverbike == valueSet) return;
  allowUseHoverbike = valueSet;
  if (RunSeams::showHeadStartLock) RunSeams::showHeadStartLock(!valueSet);
}
