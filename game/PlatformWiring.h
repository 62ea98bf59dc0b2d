#pragma once
// What the game does when the platform takes the player away, and on the back key, until the
// main page and its pause dialog take these over: a run in play pauses (time scale 0) when the
// window loses focus or is hidden, and the back key pauses it too; the back key or a tap resumes
// it. While hidden the game is silent.

class World;

struct RunPause {
  // The run stands still because of a pause made here (not by a dialog of the game).
  static inline bool paused = false;
  // Pauses a run in play; anything else (the menu, a run already stopped) is left as it is.
  static void Pause();
  static void Resume();
};

// Wires the lifecycle and back-key hooks, adds the system that resumes on a tap, and the
// "platform" section of the state snapshot.
void WirePlatformHooks(World& world);
// Unwires them again (a test's teardown).
void UnwirePlatformHooks();
