#include "engine/core/HeapCount.h"

#include <atomic>

namespace {
// Plain thread-local integers: no constructor runs, so counting works from the first allocation
// of every thread.
thread_local long long count = 0;
std::atomic<bool> counting{false};
}  // namespace

namespace HeapCount {
long long OnThisThread() {
  return counting.load(std::memory_order_relaxed) ? count : -1;
}

void Counted() {
  if (!counting.load(std::memory_order_relaxed)) counting.store(true, std::memory_order_relaxed);
  ++count;
}
}  // namespace HeapCount
