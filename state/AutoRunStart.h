#pragma once
// Starts a run by itself once the main scene is up, so that the track can be watched and
// measured before the main page exists (the main page's tap to play replaces it).

#include "engine/core/Component.h"

class AutoRunStart : public Component {
 public:
  // Scaled time at which the run entered play; -1 before.
  static inline float startedAt = -1;
  void Start() override;
};
