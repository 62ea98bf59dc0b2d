#pragma once
// A UI element falling into its place under gravity, as stacked panels and buttons do when the one
// beneath them goes: it speeds up as it falls and rests at its place without a bounce. Advanced
// once per physics step by the element's component.

#include <algorithm>

#include "engine/ui/RectTransform.h"

struct FallIntoPlace {
  // Reference pixels per second squared.
  static constexpr float kGravity = 2400;
  float speed = 0;

  void Step(RectTransform& rect, float restY, float dt) {
    if (rect.anchoredPosition.y <= restY) {
      rect.anchoredPosition.y = restY;
      speed = 0;
      return;
    }
    speed += kGravity * dt;
    rect.anchoredPosition.y = std::max(restY, rect.anchoredPosition.y - speed * dt);
  }
};
