#pragma once
// The start-up component of the loading scene: counts the launch and loads the saved progress
// when its object wakes, before any other component starts.

#include "engine/core/Component.h"

class LoadDataGame : public Component {
 public:
  // The launch counter stops here; the rating offer needs only "three or more".
  static constexpr int kMaxLaunches = 1000;
  void Awake() override;
};
