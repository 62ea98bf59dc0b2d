#pragma once
// Bullet-side state behind the physics components; only the physics sources include this.

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

class Rigidbody;
struct BodyState;

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

// World placement of a transform, without building matrices.
struct Pose {
  Vector3 position{};
  Quaternion rotation{};
  Vector3 scale{1, 1, 1};
  bool operator==(const Pose&) const = default;
  btTransform ToBt() const { return btTransform(::ToBt(rotation), ::ToBt(position)); }
};

// Placement of t in the frame of its ancestor (t itself allowed), with the ancestor's world
// scale applied but not its rotation or position.
Pose RelativePose(const Transform& t, const Transform& ancestor);

inline Pose WorldPose(const Transform& t) {
  Pose p{t.localPosition, t.localRotation, t.localScale};
  for (const Transform* a = t.parent(); a; a = a->parent()) {
    // Track pieces hang under unrotated parents: skip the rotation work for those.
    if (a->localRotation == Quaternion::identity()) {
      p.position = Vector3::Scale(a->localScale, p.position) + a->localPosition;
    } else {
      p.position = a->localRotation * Vector3::Scale(a->localScale, p.position) + a->localPosition;
      p.rotation = a->localRotation * p.rotation;
    }
    p.scale = Vector3::Scale(a->localScale, p.scale);
  }
  return p;
}

// Lets the physics sources outside PhysicsWorld read the components' Bullet state.
struct PhysicsAccess {
  static ColliderState* State(const Collider& c);
  static BodyState* State(const Rigidbody& b);
};

// Tags in btCollisionObject::getUserIndex().
enum : int { kColliderObject = 1, kBodyObject = 2 };
// Broadphase groups: bodies meet everything, static colliders meet bodies only.
enum : int { kBodyGroup = 1, kStaticGroup = 2 };

struct ColliderState {
  std::unique_ptr<btCollisionShape> shape;
  ColliderShape built;                        // what shape was built from
  std::unique_ptr<btCollisionObject> object;  // own object, when not part of a body's compound
  Rigidbody* body = nullptr;                  // the body this collider moves with
  int childIndex = -1;                        // in the body's compound, when part of it
  Transform* parent = nullptr;                // parent when the home was chosen
  bool trigger = false;                       // isTrigger when the home was chosen
  Pose pose, previous;                        // own object: placement now and one step ago
  btTransform childLocal;                     // compound child: placement in the body's frame
  size_t index = 0;                           // in PhysicsWorld::colliders_
  bool pending = false;
};

struct BodyState {
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<Collider*> children;  // in compound child order
  // Bullet's body frame in the object's frame: a lone collider is the body's shape itself
  // (a compound would cost an allocation per new contact pair), placed at the collider.
  btTransform offset = btTransform::getIdentity();
  Pose lastPose;         // placement as the transform last reported it
  btTransform previous;  // Bullet placement before this step's script move
  size_t index = 0;
  bool inWorld = false;
  bool kinematic = false, gravity = true, frozen = false;
  float mass = 0;
  bool pending = false;
};

// Bullet fills its pools of contact manifolds and pair algorithms up front, touching every
// element; its defaults (4096 of each, 4.4 MB resident) suit crowded simulations. A run has a
// few touching pairs at a time (3 at most in a measured run); past the pool Bullet allocates.
inline btDefaultCollisionConstructionInfo PhysicsPools() {
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return pools;
}

struct PhysicsEngine {
  std::unique_ptr<btOverlapFilterCallback> filter;  // first: the pair cache points at it to the end
  btDefaultCollisionConfiguration configuration{PhysicsPools()};
  btCollisionDispatcher dispatcher{&configuration};
  // Sweep and prune: the whole track moves the same way every step, which keeps the sorted
  // order and makes each move a few swaps. Bounds and capacity are settings of this engine; the
  // capacity is allocated and touched up front (88 bytes a collider), and the game's whole
  // track pool holds about 1500.
  static constexpr float worldExtent = 100000;
  static constexpr unsigned maxColliders = 8192;
  bt32BitAxisSweep3 broadphase{btVector3(-worldExtent, -worldExtent, -worldExtent),
                               btVector3(worldExtent, worldExtent, worldExtent), maxColliders,
                               nullptr, true};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

// The shape Bullet collides with, for a collider's size.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape);
// The world box around a shape placed at pose.
Bounds ShapeBounds(const ColliderShape& shape, Vector3 position, Quaternion rotation);
// Whether a shape placed at (position, rotation) touches a sphere.
bool ShapeTouchesSphere(const ColliderShape& shape, Vector3 position, Quaternion rotation,
                        Vector3 center, float radius);
// Logs, once per process, that a physics component went live with no PhysicsWorld to join.
void ReportMissingPhysicsWorld();
// Where a collider's shape centre sits in Bullet now (offset included).
btTransform ShapeWorldTransform(const Collider& c);

#include "engine/physics/Rigidbody.h"
inline ColliderState* PhysicsAccess::State(const Collider& c) {
  return c.state_.get();
}
inline BodyState* PhysicsAccess::State(const Rigidbody& b) {
  return b.state_.get();
}
