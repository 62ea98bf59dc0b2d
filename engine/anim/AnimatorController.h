#pragma once
// The state machine an animator runs: named states, each playing a clip, and transitions taken
// on a trigger or when a state's clip ends. Any-state transitions are checked first, from
// whichever state is current. Controllers are shared, read-only data.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

struct AnimatorTransition {
  std::string trigger;  // empty: taken when the state's clip has played to its end
  int destination = -1;
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr motion;  // may be empty: the state holds whatever pose is there
  float speed = 1;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  int defaultState = 0;

  // Adds a state playing motion with the clip's wrap mode; the first state added is the default.
  AnimatorState& AddState(std::string_view name, AnimationClipPtr motion = {}, float speed = 1);
  // Each returns false (logged) when a state name is unknown.
  bool AddTransition(std::string_view from, std::string_view trigger, std::string_view to);
  bool AddEndTransition(std::string_view from, std::string_view to);
  bool AddAnyStateTransition(std::string_view trigger, std::string_view to);
  bool SetDefaultState(std::string_view state);

  int FindState(std::string_view name) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;
