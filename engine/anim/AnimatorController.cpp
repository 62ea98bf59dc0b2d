/*
 * Fills the controller's state list and its transitions, which refer to states by index rather
 * than by name. A state must therefore be added before a transition names it, and the order of
 * states must not change afterwards.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

// The returned reference points into the states vector, so a later AddState can invalidate it.
AnimatorState& AnimatorController::AddState(std::string_view stateName, AnimationClipPtr motion,
                                            float speed) {
  AnimatorState state;
  state.name = std::string(stateName);
  // Read before the move below empties motion; without a clip the mode stays Once.
  if (motion) state.wrapMode = motion->wrapMode;
  state.motion = std::move(motion);
  state.speed = speed;
  states.push_back(std::move(state));
  return states.back();
}

int AnimatorController::FindState(std::string_view stateName) const {
  // With duplicate names the first one added wins.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

namespace {
bool Known(const AnimatorController& c, std::string_view state, int& index) {
  index = c.FindState(state);
  if (index < 0) Log::Warning("animator controller " + c.name + ": no state " + std::string(state));
  return index >= 0;
}
}  // namespace

bool AnimatorController::AddTransition(std::string_view from, std::string_view trigger,
                                       std::string_view to) {
  int a, b;
  // Both ends are checked before anything is stored, so a failed call leaves the controller
  // unchanged.
  if (!Known(*this, from, a) || !Known(*this, to, b)) return false;
  states[a].transitions.push_back({std::string(trigger), b});
  return true;
}

bool AnimatorController::AddEndTransition(std::string_view from, std::string_view to) {
  return AddTransition(from, "", to);
}

bool AnimatorController::AddAnyStateTransition(std::string_view trigger, std::string_view to) {
  int b;
  if (!Known(*this, to, b)) return false;
  anyStateTransitions.push_back({std::string(trigger), b});
  return true;
}

bool AnimatorController::SetDefaultState(std::string_view state) {
  int index;
  if (!Known(*this, state, index)) return false;
  defaultState = index;
  return true;
}
