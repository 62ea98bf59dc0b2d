#pragma once
// The part of a canvas clear of the phone's notch: an element covering its parent but for
// Screen::safeAreaTop pixels at the top, kept current as the screen or the inset changes.

#include "engine/core/Component.h"

class Transform;

class SafeArea : public Component {
 public:
  void Update() override;
  // A new safe area under parent; what the page puts in it keeps clear of the notch.
  static Transform* Build(Transform* parent);
};
