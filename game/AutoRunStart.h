#pragma once
// Starts a run by itself once the main scene is up, and a new one a little after a run ends, so
// that the game can be played, watched and measured before the main page exists (the main
// page's tap to play replaces it).

#include "engine/core/Component.h"

class AutoRunStart : public Component {
 public:
  // Scaled time at which the run entered play; -1 before.
  static inline float startedAt = -1;
  // Seconds a finished run stays on screen before the next one starts.
  float pauseAfterRun = 2.5f;

  void Start() override;
  void Update() override;

 private:
  void BeginRun();
  float overSince_ = -1;
};
