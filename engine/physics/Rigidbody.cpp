/*
 * Routes each speed, force and sleep call to the Bullet body while one is in the world, and
 * otherwise to plain fields that hold the state until then. The setters write the field in both
 * cases, while the getters prefer the live body, whose speed the simulation changes. Enabling
 * registers with the current PhysicsWorld and disabling leaves it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

namespace {
// Null both without a state and while the state exists but its body is not yet in the world, so
// callers need one test.
btRigidBody* Live(const std::unique_ptr<BodyState>& state) {
  return state && state->inWorld ? state->body.get() : nullptr;
}
}  // namespace

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* b = Live(state_)) return FromBt(b->getLinearVelocity());
  return velocity_;
}

// A zero value leaves a sleeping body asleep; any other wakes it.
void Rigidbody::SetVelocity(Vector3 value) {
  velocity_ = value;
  if (btRigidBody* b = Live(state_)) {
    b->setLinearVelocity(ToBt(value));
    if (value.sqrMagnitude() > 0) WakeUp();
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = Live(state_)) return FromBt(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
  angularVelocity_ = value;
  if (btRigidBody* b = Live(state_)) {
    b->setAngularVelocity(ToBt(value));
    if (value.sqrMagnitude() > 0) WakeUp();
  }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  btRigidBody* b = Live(state_);
  // Without a live body only the modes that change speed at once count: an impulse of 6 on mass 2
  // adds 3. Force and Acceleration are dropped, as they act over a step.
  if (!b) {
    if (mode == ForceMode::VelocityChange) velocity_ += force;
    if (mode == ForceMode::Impulse && mass > 0) velocity_ += force / mass;
    return;
  }
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides a force by the mass, so multiplying first cancels it.
      b->applyCentralForce(ToBt(force * mass));
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      b->setLinearVelocity(b->getLinearVelocity() + ToBt(force));
      break;
  }
  WakeUp();
}

void Rigidbody::Sleep() {
  sleeping_ = true;
  if (btRigidBody* b = Live(state_)) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // Forced because a plain setActivationState would not replace the DISABLE_DEACTIVATION that
    // WakeUp gives kinematic bodies.
    b->forceActivationState(ISLAND_SLEEPING);
  }
}

bool Rigidbody::IsSleeping() const {
  if (btRigidBody* b = Live(state_)) return b->getActivationState() == ISLAND_SLEEPING;
  return sleeping_;
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  // Bodies never fall asleep by themselves (thresholds are zero); only Sleep() stops them.
  if (btRigidBody* b = Live(state_))
    b->forceActivationState(state_->kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Find())
    world->AddBody(*this);
  else
    ReportMissingPhysicsWorld();
}

void Rigidbody::OnDisable() {
  if (!state_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveBody(*this);
}
