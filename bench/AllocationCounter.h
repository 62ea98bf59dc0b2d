#pragma once
// Counts heap allocations made by the benchmark process: include it in exactly one source file
// of a benchmark program, then read AllocationCount() before and after the code measured.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> allocationCount{0};

inline long long AllocationCount() {
  return allocationCount.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
