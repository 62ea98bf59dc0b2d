#pragma once
// Adds the "physics" section (bodies, contacts of the last step) to the state snapshot.
// The game's boot calls it once.

void RegisterPhysicsSnapshot();
