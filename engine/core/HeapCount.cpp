#include "engine/core/HeapCount.h"

#include <atomic>

namespace {
// Plain thread-local integers: no constructor runs, so counting works from the first allocation
// of every thread.
thread_local long long count = 0;
std::atomic<bool> counting{false};
std::atomic<HeapCount::Listener> listening{nullptr};
}  // namespace

namespace HeapCount {
long long OnThisThread() {
  return counting.load(std::memory_order_relaxed) ? count : -1;
}

void Counted() {
  if (!counting.load(std::memory_order_relaxed)) counting.store(true, std::memory_order_relaxed);
  ++count;
  if (Listener listener = listening.load(std::memory_order_relaxed)) listener();
}

void SetListener(Listener listener) {
  listening.store(listener, std::memory_order_relaxed);
}
}  // namespace HeapCount
