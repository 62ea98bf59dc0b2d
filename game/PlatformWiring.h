#pragma once
// What the game does when the platform takes the player away: a run in play opens the main
// page's pause dialog (time scale 0) when the window loses focus or is hidden, and stays paused
// until the player resumes it there. While hidden the game is silent. The back key is each
// page's own.

class World;

// Wires the lifecycle hooks and the "platform" section of the state snapshot.
void WirePlatformHooks(World& world);
// Unwires them again (a test's teardown).
void UnwirePlatformHooks();
