/*
 * Sets up and tears down the world and drives one frame through its phases. Frame advances the
 * clocks, spends the scaled time in fixed physics steps, then runs updates, delayed calls,
 * routines, animation and rendering before it frees what was destroyed. Components are started
 * from a queue ahead of each component phase, and RunPhase skips those not yet started. Callbacks
 * may add components and systems while these loops run, so the loops go by index and not by
 * iterator.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <optional>

#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/RenderPoses.h"
#include "engine/core/Time.h"

namespace {
World* current = nullptr;
}

World::World() {
  if (current) Log::Error("a second world was created; the first one stops being current");
  current = this;
  Time::Reset();
  scenes_.push_back(std::make_unique<Scene>());
  activeScene_ = scenes_.back().get();
  persistentScene_.name = "DontDestroyOnLoad";
  components_.reserve(1024);
  routines_.reserve(64);
  // A segment laid for the first time starts the components of all its pieces in one frame.
  pendingStarts_.reserve(1024);
}

World::~World() {
  // Routines and delayed calls hold plain component pointers, so they go before the objects.
  for (RoutineEntry& r : routines_) r.stopped = true;
  CompactRoutines();
  scheduler_ = Scheduler();
  // Callbacks run while objects are freed may destroy or even create more objects.
  while (!objects_.empty()) {
    // Destroy takes the root out of the list, which is what lets this loop end.
    for (Scene* scene : {activeScene_, &persistentScene_})
      while (!scene->roots.empty()) Destroy(*scene->roots.front()->gameObject);
    FreeDestroyed();
    // Picks up parentless objects that are in neither root list.
    for (auto& object : objects_)
      if (!object->transform->parent() && !object->IsDestroyed()) Destroy(*object);
    FreeDestroyed();
  }
  while (!systems_.empty()) systems_.pop_back();
  // A world created later may have become current; leave that one in place.
  if (current == this) current = nullptr;
}

World& World::Current() {
  if (!current) {
    Log::Error("no world exists");
    std::abort();
  }
  return *current;
}

bool World::Exists() {
  return current != nullptr;
}

void World::Frame(float frameSeconds) {
  if (frameSeconds < 0) frameSeconds = 0;
  unscaledTime_ += frameSeconds;
  // Only scaled time is capped. A 1 s frame at timeScale 1 gives a deltaTime of 1/3 with the
  // default maximum, while unscaledDeltaTime stays 1. A negative timeScale counts as 0.
  float scaled = std::min(frameSeconds, Time::maximumDeltaTime) * std::max(Time::timeScale, 0.0f);
  time_ += scaled;
  Time::unscaledDeltaTime = frameSeconds;
  Time::unscaledTime = static_cast<float>(unscaledTime_);
  Time::realtimeSinceStartup = Time::unscaledTime;
  Time::deltaTime = scaled;
  Time::time = static_cast<float>(time_);
  ++Time::frameCount;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();

  accumulator_ += scaled;
  const double step = Time::fixedDeltaTime;
  std::optional<PhaseTimer> timer(std::in_place, FramePhase::Physics);
  // Leftover time carries over to later frames: 0.05 s with a 0.02 s step runs two steps and keeps
  // 0.01. The small tolerance lets a step run when rounding leaves the sum just short, and a step
  // of 0 or less runs no physics instead of looping forever.
  while (step > 0 && accumulator_ + 1e-7 >= step) {
    accumulator_ -= step;
    fixedTime_ += step;
    Time::inFixedTimeStep = true;
    Time::deltaTime = static_cast<float>(step);
    // Inside a step, game code reads the physics clock from the usual fields; the frame's values
    // are put back after the loop.
    Time::time = Time::fixedTime = static_cast<float>(fixedTime_);
    RunPendingStarts();
    RunPhase(&Component::FixedUpdate, Component::kIdleFixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(static_cast<float>(step));
  }
  Time::inFixedTimeStep = false;
  // How far the leftover reaches into the next step, 0.5 in the example above. The clamp also
  // covers the slightly negative remainder the tolerance can leave.
  RenderPoses::stepFraction =
      step > 0 ? static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0)) : 1.0f;
  Time::deltaTime = scaled;
  Time::time = static_cast<float>(time_);

  // emplace destroys the previous timer before it builds the next, so the measured phases do not
  // overlap.
  timer.emplace(FramePhase::Updates);
  RunPendingStarts();
  RunPhase(&Component::Update, Component::kIdleUpdate);
  scheduler_.Fire(time_);
  RunRoutines();
  timer.emplace(FramePhase::Animation);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(scaled, frameSeconds);
  timer.emplace(FramePhase::Updates);
  RunPendingStarts();
  RunPhase(&Component::LateUpdate, Component::kIdleLateUpdate);
  // The UI and the renderer time their own parts of the render phase.
  timer.reset();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

  RunTimedDestroys();
  FreeDestroyed();
  FinishSceneLoad();
}

void World::RunPendingStarts() {
  // Starts may add components whose own starts then run in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    // Cleared even if the start is skipped below, so a component that is not live now does not
    // stay marked as queued.
    c->startQueued_ = false;
    if (c->IsDestroyed() || c->started_ || !c->live_) continue;
    // Set before the call, so the check above holds even if Start leads to this component being
    // queued again.
    c->started_ = true;
    c->Start();
  }
  pendingStarts_.clear();
}

void World::RunPhase(void (Component::*phase)(), uint8_t idle) {
  // Components added during the phase wait for their start and the next phase.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // Slots freed during the frame hold nullptr until FreeDestroyed closes the gaps.
    if (!c || (c->idlePhases_ & idle) || !c->live_ || !c->started_ || c->IsDestroyed()) continue;
    (c->*phase)();
  }
}
