#pragma once
// The main page's swipe thresholds in reference pixels. The main page component derives from
// this so that the sensitivity setting reaches it through the main page container.

#include "engine/core/Component.h"

class SwipeThresholds : public Component {
 public:
  float minSwipeDistY = 50;
  float minSwipeDistX = 50;
  float originSwipeDistY = 50;
  float originSwipeDistX = 50;
};
