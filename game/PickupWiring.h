#pragma once
// Plugs the collectibles into the runner's pickup dispatch: what a touched object is, its reset,
// the taken effects, the balloon carried away, and the counting of coins.

void WirePickups();
