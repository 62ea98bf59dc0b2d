/*
 * Routes a taken pickup to the handler set for its kind, through static hooks and tables shared by
 * every caller. An empty hook makes ReadPickup return false and ResetPickup do nothing. A kind
 * must get its handler through SetHandler before it is dispatched; otherwise RunFunctionItem
 * changes nothing on the runner.
 */
#include "runner/PickupDispatch.h"

#include "engine/core/Log.h"

namespace {
// A negative value would wrap to a huge index, so the single test against kKinds turns away both
// ends.
size_t Slot(TypeItems kind) {
  return static_cast<size_t>(kind);
}
}  // namespace

void PickupDispatch::SetHandler(TypeItems kind, Handler handler) {
  if (Slot(kind) >= kKinds) {
    Log::Warning("pickups: no such pickup kind " + std::to_string(Slot(kind)) + "; not set");
    return;
  }
  handlers_[Slot(kind)] = std::move(handler);
}

bool PickupDispatch::HasHandler(TypeItems kind) {
  return Slot(kind) < kKinds && handlers_[Slot(kind)] != nullptr;
}

void PickupDispatch::RunFunctionItem(HeroController& runner, TypeItems kind, float x) {
  if (HasHandler(kind)) {
    handlers_[Slot(kind)](runner, kind, x);
    return;
  }
  // Told once per kind: a coin row would otherwise fill the log.
  size_t slot = Slot(kind) < kKinds ? Slot(kind) : 0;
  if (reported_[slot]) return;
  reported_[slot] = true;
  Log::Warning("pickups: kind " + std::to_string(Slot(kind)) +
               " has no effect built yet; taken pickups of it are ignored");
}

bool PickupDispatch::ReadPickup(GameObject& object, PickupTouch& touch) {
  return readPickup && readPickup(object, touch);
}

void PickupDispatch::ResetPickup(GameObject& object) {
  if (resetPickup) resetPickup(object);
}

void PickupDispatch::Clear() {
  readPickup = nullptr;
  resetPickup = nullptr;
  playEatEffect = nullptr;
  makeCarriedBalloon = nullptr;
  handlers_.fill(nullptr);
  reported_.fill(false);
}
