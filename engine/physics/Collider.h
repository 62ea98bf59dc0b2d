#pragma once
// A collision shape on a game object. It joins the physics world while it is live (enabled on an
// active object) and leaves it when disabled or destroyed. A collider belongs to the nearest
// Rigidbody on its object or a parent; without one it is static and may still be moved by
// writing its transform. A trigger has no physical response and reports enter and exit only.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

class Rigidbody;
struct ColliderState;

// The shape's size in world units, for the object's current scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 size{};  // box: half extents; sphere: (radius, 0, 0); capsule: (radius, half cylinder, 0)
  int axis = 1;    // capsule axis: 0 x, 1 y, 2 z
  Vector3 offset{};  // centre relative to the object's origin, in its rotated (unscaled) frame
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;

  // The world axis-aligned box around the shape, at the transform's current placement.
  Bounds bounds() const;
  // The body this collider moves with, or nullptr while it is static.
  Rigidbody* attachedRigidbody() const;
  // The shape at a given world scale of the object.
  virtual ColliderShape Shape(Vector3 lossyScale) const = 0;

  // A subclass that overrides these calls them: they join and leave the physics world.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsAccess;
  std::unique_ptr<ColliderState> state_;  // present while registered with a physics world
};
