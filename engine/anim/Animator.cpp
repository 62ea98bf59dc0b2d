/*
 * Runs a state machine whose states each play a clip. Step first lets a set trigger move the
 * machine, then advances the current clip, and follows a triggerless transition once that clip has
 * ended. Enter begins a state by loading its clip, rewinding and bumping serial_, so Step can tell
 * when an event changed the state in the middle of a frame.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
// States that end at once could chain forever; a frame follows at most this many.
constexpr int MaxStatesPerStep = 8;
}  // namespace

void Animator::SetController(AnimatorControllerPtr value) {
  controller = std::move(value);
  // While inactive the animator stays at -1, and OnEnable enters the default state later.
  state_ = -1;
  triggers_.clear();
  if (isActiveAndEnabled() && controller && !controller->states.empty())
    Enter(controller->defaultState, 0);
}

void Animator::SetTrigger(std::string_view name) {
  if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
  int index = controller ? controller->FindState(stateName) : -1;
  if (index < 0) {
    Log::Warning("animator on " + gameObject->name + " has no state " + std::string(stateName));
    return false;
  }
  Enter(index, normalizedTime);
  return true;
}

bool Animator::IsInState(std::string_view name) const {
  const AnimatorState* s = current();
  return s && s->name == name;
}

std::string_view Animator::currentStateName() const {
  const AnimatorState* s = current();
  return s ? std::string_view(s->name) : std::string_view();
}

float Animator::normalizedTime() const {
  float length = playback_.clip ? playback_.clip->length : 0;
  // A state with no clip or a zero-length one reports 1, as if finished.
  return length > 0 ? playback_.time / length : 1;
}

const AnimatorState* Animator::current() const {
  if (!controller || state_ < 0 || state_ >= static_cast<int>(controller->states.size()))
    return nullptr;
  return &controller->states[state_];
}

void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  const AnimatorState& s = controller->states[state];
  playback_.clip = s.motion;
  playback_.Rewind();
  // Starting at 0.5 of a 2 second clip sets the time to 1 second.
  if (normalizedTime > 0 && s.motion) playback_.time = normalizedTime * s.motion->length;
  ++serial_;
}

bool Animator::TakeTriggerTransition() {
  if (triggers_.empty()) return false;
  // Any-state transitions are tried before the state's own. List order decides between several set
  // triggers, not the order they were set in.
  for (const auto* list :
       {&controller->anyStateTransitions, &controller->states[state_].transitions})
    for (const AnimatorTransition& t : *list) {
      if (t.trigger.empty() || !IsTriggerSet(t.trigger)) continue;
      // Only the trigger that was used is cleared; the others stay set for a later hop or frame.
      ResetTrigger(t.trigger);
      Enter(t.destination, 0);
      return true;
    }
  return false;
}

void Animator::Step(float deltaTime, float unscaledDeltaTime) {
  if (!current()) return;
  // Keeps the controller alive even if an event swaps it.
  AnimatorControllerPtr hold = controller;
  float delta =
      (updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime) * speed;
  for (int hop = 0; hop < MaxStatesPerStep; ++hop) {
    TakeTriggerTransition();
    const AnimatorState& s = controller->states[state_];
    const unsigned serial = serial_;
    if (!playback_.Step(delta * s.speed, s.wrapMode, *this, serial_)) return;
    // Events in the playback step may call Play or SetController, after which s is no longer the
    // state to leave. SetController can also reset state_ to -1 without bumping serial_, hence the
    // second test.
    if (serial != serial_ || !current()) return;
    // A state without a motion counts as ended at once, so it can serve as a pass-through.
    bool ended = !s.motion || playback_.ended(s.wrapMode);
    if (!ended) return;
    // A transition with no trigger means "when the clip ends"; the first one listed is taken.
    auto next = std::find_if(s.transitions.begin(), s.transitions.end(),
                             [](const AnimatorTransition& t) { return t.trigger.empty(); });
    if (next == s.transitions.end()) return;
    // The next state starts now: its first pose and its events at 0 come in this same frame.
    Enter(next->destination, 0);
    // Time left over is not carried on: a 0.5 second clip at 0.49 stepped by 0.02 starts the next
    // state at 0, not 0.01.
    delta = 0;
  }
}

void Animator::OnEnable() {
  AnimationSystem::Of(World::Current()).Add(*this);
  // Triggers are cleared before Enter, so none set while disabled can fire on the first step.
  triggers_.clear();
  state_ = -1;
  if (controller && !controller->states.empty()) Enter(controller->defaultState, 0);
}

void Animator::OnDisable() {
  if (World::Exists())
    if (auto* system = World::Current().GetSystem<AnimationSystem>()) system->Remove(*this);
}
