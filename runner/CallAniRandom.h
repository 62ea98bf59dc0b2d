#pragma once
// Fires an animator trigger at random intervals while the main page shows its object (a menu
// figure that fidgets now and then).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Animator;

class CallAniRandom : public Component {
 public:
  Ref<Animator> myAnimator;
  std::string nameTrigger = "TriPlay";
  Vector2 timeRandom{1, 5};  // seconds between two triggers, drawn from [x, y]

  void Start() override;
  // Delayed by name: the trigger, then the next delay.
  void PlayAnimation();
  const MethodTable& Methods() const override;
};
