/*
 * Keeps delayed calls in a binary heap ordered by due time, then by sequence number. Cancelling
 * only flags an entry; Fire discards flagged entries when they reach the front, so the queries
 * have to skip them.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"

void Scheduler::Schedule(Component& owner, const Method& method, double due, float period) {
  heap_.push_back({due, nextSequence_++, &owner, &method, period, false});
  // Later is a greater-than test, which turns the standard max-heap into one with the earliest
  // call in front.
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

void Scheduler::Cancel(const Component& owner) {
  for (Call& c : heap_)
    if (c.owner == &owner) c.cancelled = true;
}

void Scheduler::Cancel(const Component& owner, std::string_view name) {
  for (Call& c : heap_)
    if (c.owner == &owner && c.method->name == name) c.cancelled = true;
}

bool Scheduler::IsPending(const Component& owner) const {
  return std::any_of(heap_.begin(), heap_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == &owner; });
}

bool Scheduler::IsPending(const Component& owner, std::string_view name) const {
  return std::any_of(heap_.begin(), heap_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == &owner && c.method->name == name;
  });
}

size_t Scheduler::PendingCount() const {
  return static_cast<size_t>(
      std::count_if(heap_.begin(), heap_.end(), [](const Call& c) { return !c.cancelled; }));
}

void Scheduler::Fire(double now) {
  // Calls added from here on get a sequence at or above limit and wait. With now 1.35, a call due
  // at 1.0 with period 0.1 fires once; its repetition, due at 1.1, is left for the next Fire.
  const uint64_t limit = nextSequence_;
  while (!heap_.empty() && heap_.front().due <= now && heap_.front().sequence < limit) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    // Copied out because scheduling below can reallocate heap_. The next due time counts from
    // call.due, not from now, so repetitions do not drift.
    Call call = heap_.back();
    heap_.pop_back();
    if (call.cancelled) continue;
    // Re-arm before the call so that the call may cancel its own repetition.
    if (call.period > 0) Schedule(*call.owner, *call.method, call.due + call.period, call.period);
    if (!call.method->call(*call.owner, Value{}))
      Log::Warning("delayed call " + call.method->name + " needs an argument; ignored");
  }
}
