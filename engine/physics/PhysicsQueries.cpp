// Ray casts and sphere overlaps.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
bool InMask(const Collider& c, int mask) {
  return c.gameObject->layer >= 0 && c.gameObject->layer < 32 &&
         (mask & (1 << c.gameObject->layer)) != 0;
}

bool TouchesSphere(const Collider& c, Vector3 center, float radius) {
  ColliderShape shape = PhysicsAccess::State(c)->built;
  shape.offset = Vector3::zero();
  btTransform placed = ShapeWorldTransform(c);
  return ShapeTouchesSphere(shape, FromBt(placed.getOrigin()), FromBt(placed.getRotation()), center,
                            radius);
}
}  // namespace

// Closest hit that is neither a trigger, off the mask, nor a shape the ray starts inside.
struct RayCallback : btCollisionWorld::RayResultCallback {
  const PhysicsWorld& world;
  int mask;
  Vector3 origin;
  Collider* collider = nullptr;
  btVector3 normal;

  float from[3], inverse[3];

  RayCallback(const PhysicsWorld& w, int m, Vector3 o, Vector3 end) : world(w), mask(m), origin(o) {
    Vector3 d = end - o;
    for (int i = 0; i < 3; ++i) {
      from[i] = o[i];
      inverse[i] = d[i] != 0 ? 1.0f / d[i] : Mathf::Infinity;
    }
  }

  // Slab test of the ray, up to the closest hit so far, against a box.
  bool Crosses(const float* lo, const float* hi) const {
    float enter = 0, leave = m_closestHitFraction;
    for (int i = 0; i < 3; ++i) {
      if (inverse[i] == Mathf::Infinity) {
        if (from[i] < lo[i] || from[i] > hi[i]) return false;
        continue;
      }
      float t0 = (lo[i] - from[i]) * inverse[i], t1 = (hi[i] - from[i]) * inverse[i];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
      if (enter > leave) return false;
    }
    return true;
  }

  bool Accepts(const btCollisionObject* object) const {
    if (object->getUserIndex() != kColliderObject) return object->getUserIndex() == kBodyObject;
    auto* c = static_cast<const Collider*>(object->getUserPointer());
    return !c->isTrigger && InMask(*c, mask);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = world.ColliderOf(r.m_collisionObject, child);
    if (!c || c->isTrigger || !InMask(*c, mask) || TouchesSphere(*c, origin, 0))
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Gathers the colliders whose shapes reach the sphere.
struct OverlapCollector {
  const PhysicsWorld& world;
  Vector3 center;
  float radius;
  int mask;
  std::vector<Collider*>& results;

  OverlapCollector(const PhysicsWorld& w, Vector3 c, float r, int m, std::vector<Collider*>& out)
      : world(w), center(c), radius(r), mask(m), results(out) {}

  void Consider(Collider* c) {
    if (c && InMask(*c, mask) && TouchesSphere(*c, center, radius)) results.push_back(c);
  }
  void Process(const btCollisionObject* object) {
    if (object->getUserIndex() == kColliderObject) {
      Consider(static_cast<Collider*>(object->getUserPointer()));
    } else if (object->getUserIndex() == kBodyObject) {
      auto* body = static_cast<Rigidbody*>(object->getUserPointer());
      for (Collider* c : PhysicsAccess::State(*body)->children) Consider(c);
    }
  }
};

void PhysicsWorld::PrepareQueries() {
  SyncPending();
  if (queryBoxesValid_) return;
  queryBoxes_.clear();
  auto add = [&](btCollisionObject* object) {
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy) return;
    QueryBox box;
    for (int i = 0; i < 3; ++i) {
      box.lo[i] = proxy->m_aabbMin[i];
      box.hi[i] = proxy->m_aabbMax[i];
    }
    box.object = object;
    queryBoxes_.push_back(box);
  };
  for (Collider* c : colliders_)
    if (c->state_->object) add(c->state_->object.get());
  for (Rigidbody* body : bodies_)
    if (body->state_->inWorld) add(body->state_->body.get());
  queryBoxesValid_ = true;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask) {
  hit = RaycastHit();
  float length = direction.magnitude();
  if (length < 1e-6f || !(maxDistance > 0)) return false;
  PrepareQueries();
  float distance = std::min(maxDistance, Physics::maxRayLength);
  Vector3 end = origin + direction * (distance / length);
  RayCallback callback(*this, layerMask, origin, end);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin)),
      to(btQuaternion::getIdentity(), ToBt(end));
  for (const QueryBox& box : queryBoxes_) {
    if (!callback.Crosses(box.lo, box.hi)) continue;
    auto* object = static_cast<btCollisionObject*>(box.object);
    if (!callback.Accepts(object)) continue;
    btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(),
                                    object->getWorldTransform(), callback);
  }
  if (!callback.collider) return false;
  float fraction = callback.m_closestHitFraction;
  hit.point = Vector3::LerpUnclamped(origin, end, fraction);
  hit.normal =
      FromBt(callback.normal.length2() > 1e-12f ? callback.normal.normalized() : callback.normal);
  hit.distance = fraction * distance;
  hit.collider = callback.collider;
  hit.rigidbody = callback.collider->attachedRigidbody();
  return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                                int layerMask) {
  results.clear();
  if (!(radius >= 0)) return 0;
  PrepareQueries();
  OverlapCollector collector(*this, center, radius, layerMask, results);
  float lo[3] = {center.x - radius, center.y - radius, center.z - radius};
  float hi[3] = {center.x + radius, center.y + radius, center.z + radius};
  for (const QueryBox& box : queryBoxes_) {
    if (box.lo[0] > hi[0] || box.hi[0] < lo[0] || box.lo[1] > hi[1] || box.hi[1] < lo[1] ||
        box.lo[2] > hi[2] || box.hi[2] < lo[2])
      continue;
    collector.Process(static_cast<const btCollisionObject*>(box.object));
  }
  std::sort(results.begin(), results.end(), [](const Collider* x, const Collider* y) {
    return x->GetInstanceID() < y->GetInstanceID();
  });
  return static_cast<int>(results.size());
}

// ---- the engine-wide entry points ----

GameObject* RaycastHit::gameObject() const {
  return collider ? collider->gameObject : nullptr;
}
Transform* RaycastHit::transform() const {
  return collider ? collider->transform : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Find();
  if (!world) {
    hit = RaycastHit();
    return false;
  }
  return world->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
  std::vector<Collider*> results;
  OverlapSphereNonAlloc(center, radius, results, layerMask);
  return results;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                   int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Find();
  if (!world) {
    results.clear();
    return 0;
  }
  return world->OverlapSphere(center, radius, results, layerMask);
}
