#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RenderPoses.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

// Pairs are worth colliding only when a body is involved, and never within one body.
struct PhysicsFilter : btOverlapFilterCallback {
  const PhysicsWorld* world;
  explicit PhysicsFilter(const PhysicsWorld* w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Rigidbody* a = world->BodyOfObject(p0->m_clientObject);
    Rigidbody* b = world->BodyOfObject(p1->m_clientObject);
    return (a || b) && a != b;
  }
};

namespace {
btTransform Placement(const Pose& pose, const ColliderShape& shape) {
  Vector3 centre = shape.offset == Vector3::zero() ? pose.position
                                                   : pose.position + pose.rotation * shape.offset;
  return btTransform(ToBt(pose.rotation), ToBt(centre));
}

Bounds Union(const Bounds& a, const Bounds& b) {
  Vector3 alo = a.min(), ahi = a.max(), blo = b.min(), bhi = b.max();
  Vector3 lo{std::min(alo.x, blo.x), std::min(alo.y, blo.y), std::min(alo.z, blo.z)};
  Vector3 hi{std::max(ahi.x, bhi.x), std::max(ahi.y, bhi.y), std::max(ahi.z, bhi.z)};
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

btTransform BulletPlacement(const BodyState& bs) {
  return bs.lastPose.ToBt() * bs.offset;
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

Pose RelativePose(const Transform& t, const Transform& ancestor) {
  Pose p;
  if (&t != &ancestor) {
    p = {t.localPosition, t.localRotation, t.localScale};
    for (const Transform* a = t.parent(); a && a != &ancestor; a = a->parent()) {
      p.position = a->localRotation * Vector3::Scale(a->localScale, p.position) + a->localPosition;
      p.rotation = a->localRotation * p.rotation;
      p.scale = Vector3::Scale(a->localScale, p.scale);
    }
  }
  Vector3 scale = WorldPose(ancestor).scale;
  p.position = Vector3::Scale(scale, p.position);
  p.scale = Vector3::Scale(scale, p.scale);
  return p;
}

PhysicsWorld::PhysicsWorld(Vector3 gravity)
    : gravity_(gravity), engine_(std::make_unique<PhysicsEngine>()) {
  engine_->filter = std::make_unique<PhysicsFilter>(this);
  engine_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(engine_->filter.get());
  engine_->world.setGravity(ToBt(gravity));
  // Static colliders are placed by hand when they move; skip Bullet's pass over all of them.
  engine_->world.setForceUpdateAllAabbs(false);
  colliders_.reserve(2048);
  bodies_.reserve(16);
  touching_.reserve(256);
  current_.reserve(256);
  events_.reserve(256);
  queryBoxes_.reserve(2048);
  fastColliders_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  for (Rigidbody* body : bodies_) {
    if (body->state_->inWorld) engine_->world.removeRigidBody(body->state_->body.get());
    body->state_.reset();
  }
  for (Collider* c : colliders_) {
    if (c->state_->object) engine_->world.removeCollisionObject(c->state_->object.get());
    c->state_.reset();
  }
}

PhysicsWorld* PhysicsWorld::Find() {
  return World::Exists() ? World::Current().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(Vector3 value) {
  gravity_ = value;
  engine_->world.setGravity(ToBt(value));
  for (Rigidbody* body : bodies_) ApplyMode(*body);
}

void PhysicsWorld::BeginFrame() {
  entersThisFrame_ = exitsThisFrame_ = 0;
}

void PhysicsWorld::ComponentFreed(Component& component) {
  // Colliders and bodies leave at OnDisable; this only guards against a missed one.
  if (auto* c = dynamic_cast<Collider*>(&component); c && c->state_) RemoveCollider(*c);
  if (auto* b = dynamic_cast<Rigidbody*>(&component); b && b->state_) RemoveBody(*b);
}

// ---- registration ----

Rigidbody* PhysicsWorld::OwnerBody(Collider& c) const {
  for (Transform* t = c.transform; t; t = t->parent()) {
    Rigidbody* body = t->gameObject->GetComponent<Rigidbody>();
    if (body && body->state_) return body;
  }
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.state_) return;
  queryBoxesValid_ = false;
  if (colliders_.size() + bodies_.size() + 1 >= PhysicsEngine::maxColliders) {
    Log::Error("physics is full (" + std::to_string(PhysicsEngine::maxColliders) + " colliders); " +
               c.gameObject->name + " does not collide");
    return;
  }
  if (spareColliderStates_.empty()) {
    c.state_ = std::make_unique<ColliderState>();
  } else {
    c.state_ = std::move(spareColliderStates_.back());
    spareColliderStates_.pop_back();
    *c.state_ = ColliderState{};
  }
  c.state_->index = colliders_.size();
  colliders_.push_back(&c);
  Attach(c);
  c.state_->pending = true;
  pendingColliders_.push_back(&c);
}

void PhysicsWorld::ReserveColliders(size_t count) {
  count = std::min<size_t>(count, PhysicsEngine::maxColliders);
  colliders_.reserve(count);
  pendingColliders_.reserve(count);
  queryBoxes_.reserve(count + bodies_.size());
  engine_->world.getCollisionObjectArray().reserve(static_cast<int>(count + bodies_.size()));
  spareColliderStates_.reserve(count);
  while (colliders_.size() + spareColliderStates_.size() < count)
    spareColliderStates_.push_back(std::make_unique<ColliderState>());
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c.state_) return;
  queryBoxesValid_ = false;
  DropTouches(c);
  Detach(c);
  size_t index = c.state_->index;
  colliders_[index] = colliders_.back();
  colliders_[index]->state_->index = index;
  colliders_.pop_back();
  if (c.state_->pending) EraseValue(pendingColliders_, &c);
  EraseValue(fastColliders_, &c);
  spareColliderStates_.push_back(std::move(c.state_));
}

void PhysicsWorld::Attach(Collider& c) {
  ColliderState& st = *c.state_;
  st.parent = c.transform->parent();
  st.trigger = c.isTrigger;
  Pose pose = WorldPose(*c.transform);
  st.built = c.Shape(pose.scale);
  st.shape = MakeBulletShape(st.built);
  st.body = OwnerBody(c);
  st.pose = st.previous = pose;
  if (st.body && !c.isTrigger) {
    BodyState& bs = *st.body->state_;
    Pose relative = RelativePose(*c.transform, *st.body->transform);
    st.built = c.Shape(relative.scale);
    st.shape = MakeBulletShape(st.built);
    st.childLocal = btTransform(ToBt(relative.rotation),
                                ToBt(relative.position + relative.rotation * st.built.offset));
    st.childIndex = bs.compound->getNumChildShapes();
    bs.children.push_back(&c);
    bs.compound->addChildShape(st.childLocal, st.shape.get());
    RefreshBody(*st.body);
    return;
  }
  // Triggers keep their own object even on a body: a compound child cannot be response-free.
  st.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *st.object;
  object.setCollisionShape(st.shape.get());
  object.setUserIndex(kColliderObject);
  object.setUserPointer(&c);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  object.setWorldTransform(Placement(pose, st.built));
  engine_->world.addCollisionObject(&object, kStaticGroup, kBodyGroup);
  // Asleep, Bullet's per-step pass over all boxes skips it; it is placed by hand when it moves.
  object.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Detach(Collider& c) {
  ColliderState& st = *c.state_;
  if (st.object) {
    engine_->world.removeCollisionObject(st.object.get());
    st.object.reset();
  } else if (st.body && st.childIndex >= 0) {
    Rigidbody& body = *st.body;
    BodyState& bs = *body.state_;
    int i = st.childIndex;
    // The compound moves its last child into the hole; mirror that.
    bs.compound->removeChildShapeByIndex(i);
    bs.children[static_cast<size_t>(i)] = bs.children.back();
    bs.children.pop_back();
    if (static_cast<size_t>(i) < bs.children.size())
      bs.children[static_cast<size_t>(i)]->state_->childIndex = i;
    RefreshBody(body);
  }
  st.body = nullptr;
  st.childIndex = -1;
  st.shape.reset();
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.state_) return;
  queryBoxesValid_ = false;
  body.state_ = std::make_unique<BodyState>();
  BodyState& bs = *body.state_;
  bs.index = bodies_.size();
  bodies_.push_back(&body);
  bs.compound =
      std::make_unique<btCompoundShape>(false);  // no child tree: no allocation in queries
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, bs.compound.get(), btVector3(1, 1, 1));
  bs.body = std::make_unique<btRigidBody>(info);
  btRigidBody& b = *bs.body;
  b.setUserIndex(kBodyObject);
  b.setUserPointer(&body);
  b.setSleepingThresholds(0, 0);
  b.setRestitution(0);
  bs.lastPose = WorldPose(*body.transform);
  b.setWorldTransform(btTransform(ToBt(bs.lastPose.rotation), ToBt(bs.lastPose.position)));
  b.setInterpolationWorldTransform(b.getWorldTransform());
  bs.pending = true;
  pendingBodies_.push_back(&body);
  ReattachUnder(body);
}

void PhysicsWorld::ReattachUnder(Rigidbody& body) {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    if (!c.transform->IsChildOf(body.transform) || c.state_->body == &body) continue;
    if (OwnerBody(c) != &body) continue;
    Detach(c);
    Attach(c);
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (!body.state_) return;
  RenderPoses::Forget(*body.transform);
  queryBoxesValid_ = false;
  BodyState& bs = *body.state_;
  if (bs.inWorld) {
    body.velocity_ = FromBt(bs.body->getLinearVelocity());
    body.angularVelocity_ = FromBt(bs.body->getAngularVelocity());
    engine_->world.removeRigidBody(bs.body.get());
  }
  std::vector<Collider*> children = std::move(bs.children);
  size_t index = bs.index;
  bodies_[index] = bodies_.back();
  bodies_[index]->state_->index = index;
  bodies_.pop_back();
  if (bs.pending) EraseValue(pendingBodies_, &body);
  EraseValue(sweptBodies_, &body);
  body.state_.reset();
  // Its colliders stay in the world as static ones (or join a body further up).
  for (Collider* c : children) {
    c->state_->body = nullptr;
    c->state_->childIndex = -1;
    c->state_->shape.reset();
    Attach(*c);
  }
}

// ---- bodies ----

void PhysicsWorld::ApplyMode(Rigidbody& body) {
  BodyState& bs = *body.state_;
  btRigidBody& b = *bs.body;
  bs.kinematic = body.isKinematic;
  bs.gravity = body.useGravity;
  bs.frozen = body.freezeRotation;
  bs.mass = body.mass;
  int flags = b.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (bs.kinematic) {
    b.setMassProps(0, btVector3(0, 0, 0));
    b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    float mass = std::max(body.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!bs.children.empty()) b.getCollisionShape()->calculateLocalInertia(mass, inertia);
    b.setMassProps(mass, inertia);
    b.setCollisionFlags(flags);
  }
  b.updateInertiaTensor();
  b.setAngularFactor(bs.frozen ? 0.0f : 1.0f);
  if (bs.gravity && !bs.kinematic) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(ToBt(gravity_));
  } else {
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
  int state = b.getActivationState();
  if (state != ISLAND_SLEEPING)
    b.forceActivationState(bs.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

void PhysicsWorld::RefreshBody(Rigidbody& body) {
  BodyState& bs = *body.state_;
  btRigidBody& b = *bs.body;
  bs.compound->recalculateLocalAabb();
  if (bs.children.empty()) {
    // A body without a shape has nothing to collide with; it waits for a collider.
    if (bs.inWorld) {
      body.velocity_ = FromBt(b.getLinearVelocity());
      engine_->world.removeRigidBody(&b);
      bs.inWorld = false;
    }
    return;
  }
  bool single = bs.children.size() == 1;
  btCollisionShape* shape = single ? bs.children[0]->state_->shape.get() : bs.compound.get();
  bs.offset = single ? bs.children[0]->state_->childLocal : btTransform::getIdentity();
  b.setCollisionShape(shape);
  b.setWorldTransform(BulletPlacement(bs));
  b.setInterpolationWorldTransform(b.getWorldTransform());
  if (!bs.inWorld) {
    // Added as dynamic so Bullet lists it among moving bodies; the real mode follows.
    b.setCollisionFlags(b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                  btCollisionObject::CF_KINEMATIC_OBJECT));
    b.setMassProps(1, btVector3(1, 1, 1));
    engine_->world.addRigidBody(&b, kBodyGroup, kBodyGroup | kStaticGroup);
    bs.inWorld = true;
    ApplyMode(body);
    b.setLinearVelocity(ToBt(body.velocity_));
    b.setAngularVelocity(ToBt(body.angularVelocity_));
    if (body.sleeping_) b.forceActivationState(ISLAND_SLEEPING);
  } else {
    ApplyMode(body);
    // Cached collision algorithms know the old shape.
    engine_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.getBroadphaseHandle(),
                                                                       &engine_->dispatcher);
  }
  engine_->world.updateSingleAabb(&b);
}

void PhysicsWorld::UpdateChild(Collider& c, Rigidbody& body) {
  ColliderState& st = *c.state_;
  BodyState& bs = *body.state_;
  // Taken down the hierarchy, not from world positions, so a moving body sees no float noise.
  Pose pose = RelativePose(*c.transform, *body.transform);
  ColliderShape shape = c.Shape(pose.scale);
  btTransform local(ToBt(pose.rotation), ToBt(pose.position + pose.rotation * shape.offset));
  bool rebuilt = !(shape == st.built);
  if (!rebuilt && local == st.childLocal) return;
  if (rebuilt) {
    st.built = shape;
    st.shape = MakeBulletShape(shape);
    btCompoundShapeChild& child = bs.compound->getChildList()[st.childIndex];
    child.m_childShape = st.shape.get();
    child.m_childShapeType = st.shape->getShapeType();
    child.m_childMargin = st.shape->getMargin();
  }
  st.childLocal = local;
  bs.compound->updateChildTransform(st.childIndex, local, true);
  if (bs.inWorld) RefreshBody(body);
}

void PhysicsWorld::PlaceStandalone(Collider& c, const Pose& pose) {
  ColliderState& st = *c.state_;
  st.object->setWorldTransform(Placement(pose, st.built));
  engine_->world.updateSingleAabb(st.object.get());
}

void PhysicsWorld::RebuildShape(Collider& c, const ColliderShape& shape) {
  ColliderState& st = *c.state_;
  st.built = shape;
  st.shape = MakeBulletShape(shape);
  st.object->setCollisionShape(st.shape.get());
  engine_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
      st.object->getBroadphaseHandle(), &engine_->dispatcher);
}

// ---- step ----

void PhysicsWorld::SyncPending() {
  if (!pendingBodies_.empty() || !pendingColliders_.empty()) queryBoxesValid_ = false;
  for (Rigidbody* body : pendingBodies_) {
    BodyState& bs = *body->state_;
    bs.pending = false;
    bs.lastPose = WorldPose(*body->transform);
    bs.body->setWorldTransform(BulletPlacement(bs));
    bs.body->setInterpolationWorldTransform(bs.body->getWorldTransform());
    if (bs.inWorld) engine_->world.updateSingleAabb(bs.body.get());
  }
  pendingBodies_.clear();
  for (Collider* c : pendingColliders_) {
    ColliderState& st = *c->state_;
    st.pending = false;
    if (st.object) {
      Pose pose = WorldPose(*c->transform);
      ColliderShape shape = c->Shape(pose.scale);
      if (!(shape == st.built)) RebuildShape(*c, shape);
      st.pose = st.previous = pose;
      PlaceStandalone(*c, pose);
    } else if (st.body) {
      UpdateChild(*c, *st.body);
    }
  }
  pendingColliders_.clear();
}

void PhysicsWorld::SyncBodies(float step) {
  sweptBodies_.clear();
  anyBody_ = false;
  float smallest = Mathf::Infinity;
  for (Rigidbody* body : bodies_) {
    BodyState& bs = *body->state_;
    if (!bs.inWorld) continue;
    btRigidBody& b = *bs.body;
    if (body->isKinematic != bs.kinematic || body->useGravity != bs.gravity ||
        body->freezeRotation != bs.frozen || body->mass != bs.mass)
      ApplyMode(*body);
    bs.previous = b.getWorldTransform();
    Pose now = WorldPose(*body->transform);
    if (!(now.position == bs.lastPose.position) || !(now.rotation == bs.lastPose.rotation)) {
      // Script moved the body: it is swept there in the sub-steps (or simply put there).
      btTransform placed = now.ToBt() * bs.offset;
      b.setWorldTransform(placed);
      if (!bs.kinematic) b.setInterpolationWorldTransform(placed);
      float travel = (placed.getOrigin() - bs.previous.getOrigin()).length();
      if (travel <= maxSweptTravel) sweptBodies_.push_back(body);
      engine_->world.updateSingleAabb(&b);
    }
    bs.lastPose = now;
    btVector3 lo, hi, plo, phi;
    b.getCollisionShape()->getAabb(b.getWorldTransform(), lo, hi);
    b.getCollisionShape()->getAabb(bs.previous, plo, phi);
    lo.setMin(plo);
    hi.setMax(phi);
    btVector3 reach = b.getLinearVelocity().absolute() * step + btVector3(0.5f, 0.5f, 0.5f);
    lo -= reach;
    hi += reach;
    Bounds box{FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
    bodyRegion_ = anyBody_ ? Union(bodyRegion_, box) : box;
    anyBody_ = true;
    btVector3 clo, chi;
    bs.compound->getAabb(btTransform::getIdentity(), clo, chi);
    btVector3 extent = chi - clo;
    smallest = std::min(smallest, std::min(extent.x(), std::min(extent.y(), extent.z())));
  }
  safeTravel_ = anyBody_ ? std::max(0.05f, 0.5f * smallest) : Mathf::Infinity;
}

void PhysicsWorld::SyncColliders() {
  fastColliders_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    ColliderState& st = *c.state_;
    if (c.transform->parent() != st.parent || c.isTrigger != st.trigger) {
      // Moved to another parent or turned into (or out of) a trigger: find its home again.
      Detach(c);
      Attach(c);
      continue;
    }
    if (!st.object) {
      if (st.body) UpdateChild(c, *st.body);
      continue;
    }
    Pose pose = WorldPose(*c.transform);
    ColliderShape shape = c.Shape(pose.scale);
    if (!(shape == st.built))
      RebuildShape(c, shape);
    else if (pose == st.pose) {
      st.previous = pose;
      continue;
    }
    st.previous = st.pose;
    st.pose = pose;
    float travel = (pose.position - st.previous.position).magnitude();
    if (anyBody_ && travel > safeTravel_ && travel <= maxSweptTravel) {
      // A sphere around the shape is enough to tell whether the sweep passes near a body.
      float reach = st.built.size.magnitude() + st.built.offset.magnitude();
      Vector3 mid = (pose.position + st.previous.position) * 0.5f;
      Vector3 half = pose.position - mid;
      Bounds swept{mid, Vector3{std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)} +
                            Vector3{reach, reach, reach}};
      if (bodyRegion_.Intersects(swept)) {
        fastColliders_.push_back(&c);
        continue;
      }
    }
    PlaceStandalone(c, pose);
  }
}

int PhysicsWorld::SubStepCount(float step) const {
  float travel = 0;
  for (const Collider* c : fastColliders_)
    travel =
        std::max(travel, (c->state_->pose.position - c->state_->previous.position).magnitude());
  // The body's own motion: a script move of a kinematic one, the speed of a dynamic one. Bullet's
  // own sweep is not used: it sweeps a sphere at the body's origin, which for the runner is its
  // feet.
  float own = 0;
  for (const Rigidbody* body : sweptBodies_) {
    const BodyState& bs = *body->state_;
    own = std::max(own,
                   (bs.body->getWorldTransform().getOrigin() - bs.previous.getOrigin()).length());
  }
  for (const Rigidbody* body : bodies_) {
    const BodyState& bs = *body->state_;
    if (bs.inWorld && !bs.kinematic && bs.body->isActive())
      own = std::max(own, static_cast<float>(bs.body->getLinearVelocity().length()) * step);
  }
  travel += own;
  if (travel <= safeTravel_) return 1;
  return std::clamp(static_cast<int>(std::ceil(travel / safeTravel_)), 1, std::max(1, maxSubSteps));
}

void PhysicsWorld::MoveFastColliders(float t, float share) {
  for (Collider* c : fastColliders_) {
    ColliderState& st = *c->state_;
    Pose between = st.pose;
    between.position = Vector3::LerpUnclamped(st.previous.position, st.pose.position, t);
    between.rotation = Quaternion::Slerp(st.previous.rotation, st.pose.rotation, t);
    PlaceStandalone(*c, between);
  }
  for (Rigidbody* body : sweptBodies_) {
    BodyState& bs = *body->state_;
    btTransform target = BulletPlacement(bs), between;
    if (bs.kinematic) {
      between.setOrigin(bs.previous.getOrigin().lerp(target.getOrigin(), t));
    } else {
      // A dynamic body takes its share of the move on top of where the solver left it.
      between.setOrigin(bs.body->getWorldTransform().getOrigin() +
                        (target.getOrigin() - bs.previous.getOrigin()) * share);
    }
    between.setRotation(bs.previous.getRotation().slerp(target.getRotation(), t));
    bs.body->setWorldTransform(between);
    // Bullet widens a moving body's box to cover its last placement; that is this one.
    if (!bs.kinematic) bs.body->setInterpolationWorldTransform(between);
    engine_->world.updateSingleAabb(bs.body.get());
  }
}

void PhysicsWorld::PhysicsStep(float step) {
  if (step <= 0) return;
  queryBoxesValid_ = false;
  current_.clear();
  SyncBodies(step);
  SyncColliders();
  for (Collider* c : pendingColliders_) c->state_->pending = false;
  for (Rigidbody* b : pendingBodies_) b->state_->pending = false;
  pendingColliders_.clear();
  pendingBodies_.clear();
  int count = SubStepCount(step);
  lastSubSteps_ = count;
  float dt = step / static_cast<float>(count);
  if (count == 1) {
    // Nothing moves far enough to need a sweep: everything goes straight to its place (the
    // bodies are there already).
    for (Collider* c : fastColliders_) PlaceStandalone(*c, c->state_->pose);
    fastColliders_.clear();
    sweptBodies_.clear();
  }
  // Bodies moved by script start the sweep where they were.
  for (Rigidbody* body : sweptBodies_) {
    body->state_->body->setWorldTransform(body->state_->previous);
    body->state_->body->setInterpolationWorldTransform(body->state_->previous);
  }
  bool sweeping = !fastColliders_.empty() || !sweptBodies_.empty();
  for (int k = 1; k <= count; ++k) {
    if (sweeping)
      MoveFastColliders(static_cast<float>(k) / static_cast<float>(count),
                        1.0f / static_cast<float>(count));
    engine_->world.stepSimulation(dt, 0, dt);
    GatherContacts();
  }
  WriteBackBodies();
  DiffContacts();
  Deliver();
}

void PhysicsWorld::WriteBackBodies() {
  for (Rigidbody* body : bodies_) {
    BodyState& bs = *body->state_;
    bool interpolate = body->interpolation == RigidbodyInterpolation::Interpolate;
    if (!bs.inWorld || bs.kinematic) {
      if (interpolate) RenderPoses::Forget(*body->transform);
      continue;
    }
    btTransform t = bs.body->getWorldTransform() * bs.offset.inverse();
    Vector3 position = FromBt(t.getOrigin());
    Quaternion rotation = FromBt(t.getRotation());
    // Drawn between where this step found the body and where it leaves it.
    if (interpolate)
      RenderPoses::Stepped(*body->transform, body->transform->position(), position);
    else
      RenderPoses::Forget(*body->transform);
    if (position == bs.lastPose.position && rotation == bs.lastPose.rotation) continue;
    body->transform->SetPosition(position);
    if (!bs.frozen) body->transform->SetRotation(rotation);
    // What the transform reads back is the reference for spotting script moves.
    bs.lastPose = WorldPose(*body->transform);
  }
}
