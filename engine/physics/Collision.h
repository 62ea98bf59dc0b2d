#pragma once
// What a collision callback receives. The contact list and the collision itself are only valid
// during the callback; copy what you keep.

#include <span>

#include "engine/core/Math.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;         // world space
  Vector3 normal;        // world space, pointing from the other collider toward this one
  float separation = 0;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if it has one
  GameObject* gameObject = nullptr;  // the other body's object, else the other collider's object
  Transform* transform = nullptr;    // gameObject's transform
  // One point per touching shape pair: the centre of the contact patch. Empty on exit.
  std::span<const ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};
