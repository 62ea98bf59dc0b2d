#pragma once
// Turns a drag on the screen or an arrow key into one of the runner's four actions. A touch gives
// at most one swipe, once it has travelled past the threshold (reference pixels of 480 x 800)
// along its longer axis; ties go to the vertical test. Two taps in quick succession (or Space)
// ride a hoverboard. The main page carries the same rules.

#include <string>

#include "engine/core/Math.h"
#include "state/SwipeThresholds.h"

class HeroController;

class SwipeInput : public SwipeThresholds {
 public:
  Vector2 startPos{};
  bool firstSwipe = false;
  std::string oldSwipe;
  // Seconds within which a second tap makes a double tap.
  float timeDoubleTap = 0.3f;

  void InputButtonDown(Vector2 position);
  void InputButtonStay(Vector2 position);
  void InputButtonUp();

  void Start() override;
  void Update() override;

 private:
  void Send(const char* direction);
  void Tap();
  bool swiped_ = false;
  float lastTapAt_ = -1;
};
