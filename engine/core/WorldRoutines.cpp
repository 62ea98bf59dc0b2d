// Routines owned by components, resumed from the frame loop.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle || owner.IsDestroyed()) {
    Routine::DestroyFrame(handle);
    return 0;
  }
  RoutineId id = nextRoutineId_++;
  routines_.push_back({handle, &owner, id, false});
  handle.resume();
  if (handle.done()) StopRoutine(id);
  return id;
}

void World::StopRoutine(RoutineId id) {
  for (RoutineEntry& r : routines_)
    if (r.id == id) r.stopped = true;
}

void World::StopRoutines(const Component& owner) {
  for (RoutineEntry& r : routines_)
    if (r.owner == &owner) r.stopped = true;
}

size_t World::RoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const RoutineEntry& r) { return !r.stopped; }));
}

void World::RunRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].stopped) continue;
    Routine::Handle h = routines_[i].handle;
    if (Routine::Advance(h)) routines_[i].stopped = true;
  }
  CompactRoutines();
}

void World::CompactRoutines() {
  // Not std::stable_partition: it takes its buffer from the heap, in the frame. Indices, since a
  // frame's destruction may stop or start routines; a frame destroyed has its handle cleared.
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (!routines_[i].stopped || !routines_[i].handle) continue;
    Routine::Handle h = routines_[i].handle;
    routines_[i].handle = nullptr;
    Routine::DestroyFrame(h);
  }
  std::erase_if(routines_, [](const RoutineEntry& r) { return r.stopped && !r.handle; });
}
