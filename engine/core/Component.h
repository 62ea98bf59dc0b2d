#pragma once
// A behaviour attached to a game object. The world calls the lifecycle operations in this order:
// Awake (once, when the object is first active; after the building code of a template or scene
// returns), OnEnable (each time it goes live), Start (once, before its first FixedUpdate or
// Update, never inside the code that created it), then FixedUpdate per physics step, Update and
// LateUpdate per frame, OnDisable when it stops being live and OnDestroy when it is destroyed.
// Delayed calls and routines keep running while the component is inactive; destruction stops them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Methods.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component without a phase of its own reaches these; the world then stops calling it.
  virtual void FixedUpdate() { idlePhases_ |= kIdleFixedUpdate; }
  virtual void Update() { idlePhases_ |= kIdleUpdate; }
  virtual void LateUpdate() { idlePhases_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}

  // The names this component answers to; override with a function-local static table.
  virtual const MethodTable& Methods() const { return MethodTable::Empty(); }
  // Calls a method by name now; an unknown name or a wrong argument is logged and ignored.
  bool CallMethod(std::string_view name, const Value& argument = {});
  bool HasMethod(std::string_view name) const { return Methods().Find(name) != nullptr; }

  // Delayed calls by name, in scaled time.
  void Invoke(std::string_view name, float delay);
  void InvokeRepeating(std::string_view name, float firstDelay, float period);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  // Runs the routine now until its first wait, then from the frame loop.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

 private:
  friend class World;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable called and not yet OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  enum : uint8_t { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };
  uint8_t idlePhases_ = 0;  // phases this component's class leaves to the base
  size_t sceneIndex_ = 0;
};
