#pragma once
// Plugs the collectibles into the runner's pickup dispatch: what a touched object is, its reset
// and the taken effects (what each kind does is the power-ups' handlers).

void WirePickups();
