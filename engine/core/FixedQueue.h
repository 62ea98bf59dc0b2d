#pragma once
// A first-in first-out queue of at most Capacity values in fixed storage, for queues that live
// through every frame (the pursuer's trail of the runner's steps): pushing and popping never
// touch the heap. Pushing onto a full queue drops its oldest value.

#include <array>
#include <cstddef>

template <class T, size_t Capacity>
class FixedQueue {
 public:
  void push_back(const T& value) {
    if (size_ == Capacity) pop_front();
    items_[(head_ + size_) % Capacity] = value;
    ++size_;
  }
  void pop_front() {
    if (size_ == 0) return;
    head_ = (head_ + 1) % Capacity;
    --size_;
  }
  const T& front() const { return items_[head_]; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { head_ = size_ = 0; }
  static constexpr size_t capacity() { return Capacity; }

 private:
  std::array<T, Capacity> items_{};
  size_t head_ = 0, size_ = 0;
};
