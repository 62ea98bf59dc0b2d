/*
 * Folds window events into two flags and calls the hooks when a flag changes, so a repeated focus
 * loss or hide does nothing.
 */
#include "engine/app/Lifecycle.h"

namespace {
void Pause() {
  if (Lifecycle::onPause) Lifecycle::onPause();
}
}  // namespace

void Lifecycle::Report(LifecycleEvent event) {
  switch (event) {
    case LifecycleEvent::FocusLost:
      if (!focused_) return;
      focused_ = false;
      Pause();
      return;
    case LifecycleEvent::FocusGained:
      focused_ = true;
      return;
    case LifecycleEvent::Hidden:
      if (hidden_) return;
      hidden_ = true;
      // Runs even if a focus loss has just paused the game, so onPause must bear a second call.
      Pause();
      if (onHiddenChanged) onHiddenChanged(true);
      return;
    case LifecycleEvent::Shown:
      if (!hidden_) return;
      hidden_ = false;
      if (onHiddenChanged) onHiddenChanged(false);
      return;
  }
}

void Lifecycle::Reset() {
  hidden_ = false;
  focused_ = true;
}
