#pragma once
// Makes its object move under physics. The colliders on the object and its children form the
// body's shape. The settings are plain fields read at every physics step. Writing the object's
// transform moves the body there (a teleport), kinematic or not; it still collides and reports.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct BodyState;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate };

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;
  bool isKinematic = false;  // moved only by script; pushes others, is not pushed
  bool useGravity = true;
  bool freezeRotation = false;
  // Interpolate: drawn between its last two step placements (see RenderPoses.h).
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

  Vector3 velocity() const;
  void SetVelocity(Vector3 value);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vector3 value);
  // Ignored while kinematic. Wakes the body.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  // A sleeping body is not moved by the simulation but keeps its contacts.
  void Sleep();
  bool IsSleeping() const;
  void WakeUp();

  // A subclass that overrides these calls them: they join and leave the physics world.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsAccess;
  std::unique_ptr<BodyState> state_;        // present while registered with a physics world
  Vector3 velocity_{}, angularVelocity_{};  // kept while not registered
  bool sleeping_ = false;
};
