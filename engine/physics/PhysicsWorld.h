#pragma once
// The 3D physics of a World, on Bullet. Each PhysicsStep runs one simulation step of the fixed
// step, then calls OnCollisionEnter/Exit and OnTriggerEnter/Exit on the live components of both
// objects (the body's object and the collider's own): enters first, then exits, each in a stable
// order. Contacts are tracked only where at least one side belongs to a Rigidbody. A collider
// that leaves the world drops its contacts without exit calls.
//
// Colliders without a body are placed from their transforms each step. When anything near a
// body moves more than half the body's thickness in one step (the track at speed, a script move
// of the body, a fast fall), the step is split into sub-steps and the moves are swept, so
// nothing passes through unseen; moves longer than maxSweptTravel are jumps and not swept.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

class Collider;
class Rigidbody;
struct ColliderState;
struct BodyState;
struct PhysicsEngine;
struct Pose;

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(Vector3 gravity = {0, -9.81f, 0});
  ~PhysicsWorld() override;

  // The PhysicsWorld of the current world, or nullptr.
  static PhysicsWorld* Find();

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 value);
  // Upper bound on the sub-steps of one step (fast movers are split into at most this many).
  int maxSubSteps = 32;
  // A move longer than this in one step is a jump to a new place (a recycled track piece), not
  // a sweep through everything in between.
  float maxSweptTravel = 40;

  void BeginFrame() override;
  void PhysicsStep(float step) override;
  void ComponentFreed(Component& component) override;

  // Registration, called by colliders and bodies as they go live and idle.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  // Room for this many colliders live at once, made now: a pool of objects built ahead (the
  // track's segments) then goes live in the run without growing anything.
  void ReserveColliders(size_t count);

  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
               int layerMask);
  int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask);

  // A pair of colliders touching after the last step; a is the one with the lower instance id.
  struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    ContactPoint contact;  // seen from a
    int order = 0;         // when it was seen within the step (sub-step, then manifold)
    // The contact in the frame of the side with a body (1 a, 2 b) when it was seen: a body that
    // moved on in later sub-steps gets the point where it touched, relative to where it ends.
    int anchor = 0;
    Vector3 anchorPoint{}, anchorNormal{};
  };
  std::span<const Touch> touching() const { return touching_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }
  int lastSubSteps() const { return lastSubSteps_; }
  int entersThisFrame() const { return entersThisFrame_; }
  int exitsThisFrame() const { return exitsThisFrame_; }

 private:
  friend struct PhysicsFilter;
  friend struct RayCallback;
  friend struct OverlapCollector;
  struct Event {
    bool enter;
    Touch touch;
  };

  // Homes of a collider: its own static object, or a child of its body's compound shape.
  void Attach(Collider& c);
  void Detach(Collider& c);
  void PlaceStandalone(Collider& c, const Pose& pose);
  void RebuildShape(Collider& c, const ColliderShape& shape);
  void RefreshBody(Rigidbody& body);
  void UpdateChild(Collider& c, Rigidbody& body);
  Rigidbody* OwnerBody(Collider& c) const;
  void ReattachUnder(Rigidbody& body);

  // Step parts.
  void SyncPending();
  void SyncBodies(float step);
  void ApplyMode(Rigidbody& body);
  void SyncColliders();
  int SubStepCount(float step) const;
  void MoveFastColliders(float t, float share);
  void GatherContacts();
  void PlaceContacts();
  void DiffContacts();
  void Deliver();
  void DeliverCollision(const Event& e, bool toA);
  void DeliverTrigger(const Event& e, bool toA);
  void WriteBackBodies();
  void DropTouches(Collider& c);

  // Queries walk a flat copy of the broadphase boxes, remade after anything moved.
  struct QueryBox {
    float lo[3], hi[3];
    void* object;  // the btCollisionObject
  };
  void PrepareQueries();

  Collider* ColliderOf(const void* collisionObject, int childIndex) const;
  Rigidbody* BodyOfObject(const void* collisionObject) const;

  Vector3 gravity_;
  std::unique_ptr<PhysicsEngine> engine_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> pendingColliders_;
  // States of colliders that left, for the next to come: pooled track pieces switch their
  // colliders off and on all run long.
  std::vector<std::unique_ptr<ColliderState>> spareColliderStates_;
  std::vector<Rigidbody*> pendingBodies_;
  std::vector<Collider*> fastColliders_;  // moved far near a body this step: swept in sub-steps
  std::vector<Rigidbody*> sweptBodies_;   // bodies moved by script this step
  std::vector<Touch> touching_, current_;
  std::vector<Event> events_;
  std::vector<QueryBox> queryBoxes_;
  bool queryBoxesValid_ = false;
  ContactPoint contactScratch_;
  Bounds bodyRegion_;     // where bodies are this step, with room for their motion
  float safeTravel_ = 0;  // largest move per sub-step that cannot pass through a body
  bool anyBody_ = false;
  int lastSubSteps_ = 0;
  int entersThisFrame_ = 0, exitsThisFrame_ = 0;
  bool delivering_ = false;
};
