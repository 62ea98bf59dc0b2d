#pragma once
// Runs an AnimatorController on one object: triggers set by name move it between states, each
// state plays its clip on the object and its named descendants and fires the clip's events by
// method name. A disabled animator writes nothing, so scripts own the transforms meanwhile.
// Enabling (or activating the object) starts over in the default state with no trigger set.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  AnimatorControllerPtr controller;
  // UnscaledTime keeps running while the time scale is 0 (pause dialogs, resume countdowns).
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1;

  void SetController(AnimatorControllerPtr value);
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Jumps to a state; normalizedTime is the fraction of its clip to start from.
  bool Play(std::string_view state, float normalizedTime = 0);
  bool IsInState(std::string_view name) const;
  // Empty when there is no controller.
  std::string_view currentStateName() const;
  float currentStateTime() const { return playback_.time; }
  // Time through the current state's clip as a fraction (1 or more once a once clip ended).
  float normalizedTime() const;

  // One frame; the animation system calls it with both clocks.
  void Step(float deltaTime, float unscaledDeltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Enter(int state, float normalizedTime);
  bool TakeTriggerTransition();
  const AnimatorState* current() const;

  std::vector<std::string> triggers_;
  ClipPlayback playback_;
  int state_ = -1;
  unsigned serial_ = 0;  // moves on at every state change
};
