#pragma once
// Scene queries against the current world's PhysicsWorld. Rays ignore triggers and any collider
// that contains their origin; overlaps include triggers; both take a layer mask. Without a
// PhysicsWorld they find nothing. Queries see colliders where the last physics step put them
// (or, for one that went live since, where it is now).

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point{};
  Vector3 normal{};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if any
  GameObject* gameObject() const;  // the collider's object
  Transform* transform() const;
};

struct Physics {
  // Rays longer than this are cut to it; an unlimited ray uses it.
  static constexpr float maxRayLength = 100000;

  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = LayerMask::Everything);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      int layerMask = LayerMask::Everything);
  // Colliders touching the sphere, ordered by instance id.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                              int layerMask = LayerMask::Everything);
  // Same, into a buffer the caller keeps (no allocation once it has grown); returns the count.
  static int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                   int layerMask = LayerMask::Everything);
};
