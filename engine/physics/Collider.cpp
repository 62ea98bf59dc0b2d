/*
 * Ties colliders to the physics world: enabling one registers it, disabling takes it out, and the
 * state held in between leads to its body. Without a physics world a collider stays inert, and one
 * warning covers them all.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

void ReportMissingPhysicsWorld() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  Log::Warning(
      "a collider or rigidbody went live but the world has no PhysicsWorld; it does nothing");
}

// Defined here, where ColliderState is complete, because the unique_ptr member must be able to
// delete it.
Collider::Collider() = default;
Collider::~Collider() = default;

Bounds Collider::bounds() const {
  Pose pose = WorldPose(*transform);
  return ShapeBounds(Shape(pose.scale), pose.position, pose.rotation);
}

Rigidbody* Collider::attachedRigidbody() const {
  return state_ ? state_->body : nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Find())
    world->AddCollider(*this);
  else
    ReportMissingPhysicsWorld();
}

void Collider::OnDisable() {
  // No state means the collider is not registered, as when no physics world existed on enable.
  if (!state_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(*this);
}
