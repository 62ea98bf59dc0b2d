#pragma once
// The "powerUps" section of the state snapshot: each active power-up with its time left and where
// it came from, the timer panels as laid out, the item models on the runner and the multiplier.

void AddPowerUpsSnapshotSection();
