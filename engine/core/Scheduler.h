#pragma once
// Delayed calls by method name, in scaled time. Calls due in the same frame fire in due-time
// order, ties in scheduling order; a call scheduled while the phase runs waits for the next frame.

#include <cstdint>
#include <string_view>
#include <vector>

class Component;
struct Method;

class Scheduler {
 public:
  Scheduler() { heap_.reserve(1024); }

  void Schedule(Component& owner, const Method& method, double due, float period);
  void Cancel(const Component& owner);
  void Cancel(const Component& owner, std::string_view name);
  bool IsPending(const Component& owner) const;
  bool IsPending(const Component& owner, std::string_view name) const;
  // Fires every call due at or before now.
  void Fire(double now);
  size_t PendingCount() const;

 private:
  struct Call {
    double due;
    uint64_t sequence;
    Component* owner;
    const Method* method;
    float period;  // 0 for a single call
    bool cancelled;
  };
  static bool Later(const Call& a, const Call& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
  }
  std::vector<Call> heap_;
  uint64_t nextSequence_ = 0;
};
