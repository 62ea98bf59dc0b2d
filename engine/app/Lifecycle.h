#pragma once
// Whether the player can see and play the game. The window reports what the platform tells it
// (focus, minimising, hiding, a phone sending the app to the background); the main loop stops
// drawing while nobody can see the game, and the game's hooks pause the run and silence the
// sound. Coming back never resumes by itself: the run stays paused until the player resumes it.

#include <functional>

enum class LifecycleEvent {
  FocusLost,
  FocusGained,
  Hidden,  // minimised, hidden, or the app is entering the background
  Shown,   // restored, shown, or back in the foreground
};

struct Lifecycle {
  // The game's answers, wired by the composition root; unwired, nothing happens.
  // The player can no longer play: pause the run (focus lost, hidden).
  static inline std::function<void()> onPause;
  // Nobody sees or hears the game any more (true), or again (false).
  static inline std::function<void(bool hidden)> onHiddenChanged;

  static void Report(LifecycleEvent event);
  static bool hidden() { return hidden_; }
  static bool focused() { return focused_; }
  // Forgets the state, not the hooks.
  static void Reset();

 private:
  static inline bool hidden_ = false, focused_ = true;
};
