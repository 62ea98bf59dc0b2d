#pragma once
// A test's open road: at the start of every frame every barrier on the laid segments is hidden,
// so a run goes on as long as the test needs it to, whatever the track lays. For tests of what
// a run does over time (score, speed, saving), not of what barriers do.

#include "engine/core/World.h"

class KeepWayClear : public WorldSystem {
 public:
  void BeginFrame() override;
};
