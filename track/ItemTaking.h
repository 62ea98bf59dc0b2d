#pragma once
// The counting of a taken coin, shared by the runner's dispatch and the magnets.

struct ItemTaking {
  // One coin more in the run, shown on the in-run counter.
  static void CountCoin();
};
