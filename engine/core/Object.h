#pragma once
// Base of everything the world owns. Each object holds a slot in a registry whose generation
// changes when the object is destroyed, so a Ref reads as empty from that moment on even though
// the memory is only freed at the end of the frame.

#include <cstdint>

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Stable for the object's life and never reused.
  int GetInstanceID() const { return instanceId_; }
  bool IsDestroyed() const;

 protected:
  // Called once when the object is destroyed (at once, not at frame end).
  void MarkDestroyed();

 private:
  template <class T>
  friend class Ref;
  uint32_t slot_;
  uint32_t generation_;
  int instanceId_;
};

// Registry of live objects: generations per slot.
struct ObjectRegistry {
  static bool Alive(uint32_t slot, uint32_t generation);
  static int LiveCount();
};

// A handle to an object that reads as empty once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : object_(object) {  // NOLINT: handles are made from pointers implicitly
    if (object_) {
      slot_ = object_->slot_;
      generation_ = object_->generation_;
    }
  }
  T* Get() const {
    return object_ && ObjectRegistry::Alive(slot_, generation_) ? object_ : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* object_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};
