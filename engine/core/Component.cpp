/*
 * Passes a component's requests on to the current world, which handles enabling, delayed calls and
 * routines. Names to be called or scheduled are looked up in the component's own method table
 * first, so an unknown one is logged here and never reaches the scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

void Component::SetEnabled(bool value) {
  World::Current().SetComponentEnabled(*this, value);
}

bool Component::isActiveAndEnabled() const {
  // Reads the flag that spans OnEnable to OnDisable, so it can differ from enabled().
  return live_;
}

bool Component::CallMethod(std::string_view name, const Value& argument) {
  // A destroyed component answers false without a log line, unlike the two failures below.
  if (IsDestroyed()) return false;
  const Method* m = Methods().Find(name);
  if (!m) {
    Log::Warning("no method " + std::string(name) + " on " + gameObject->name);
    return false;
  }
  if (!m->call(*this, argument)) {
    Log::Warning("method " + std::string(name) + " on " + gameObject->name +
                 " was called with an argument it does not take");
    return false;
  }
  return true;
}

void Component::Invoke(std::string_view name, float delay) {
  InvokeRepeating(name, delay, 0);
}

void Component::InvokeRepeating(std::string_view name, float firstDelay, float period) {
  if (IsDestroyed()) return;
  const Method* m = Methods().Find(name);
  if (!m) {
    Log::Warning("cannot schedule unknown method " + std::string(name) + " on " + gameObject->name);
    return;
  }
  // A negative period becomes 0, the value Invoke passes for its single call.
  if (period < 0) period = 0;
  World& world = World::Current();
  // The scheduler takes an absolute due time: at world time 10, a firstDelay of 2 gives 12.
  world.scheduler().Schedule(*this, *m, world.time() + firstDelay, period);
}

void Component::CancelInvoke() {
  World::Current().scheduler().Cancel(*this);
}

void Component::CancelInvoke(std::string_view name) {
  World::Current().scheduler().Cancel(*this, name);
}

bool Component::IsInvoking() const {
  return World::Current().scheduler().IsPending(*this);
}

bool Component::IsInvoking(std::string_view name) const {
  return World::Current().scheduler().IsPending(*this, name);
}

RoutineId Component::StartRoutine(Routine routine) {
  return World::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  World::Current().StopRoutine(id);
}

void Component::StopAllRoutines() {
  World::Current().StopRoutines(*this);
}
