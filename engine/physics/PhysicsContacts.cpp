// Contact tracking: which collider pairs touch after a step, and the enter and exit calls.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {
bool KeyLess(const PhysicsWorld::Touch& x, const PhysicsWorld::Touch& y) {
  int xa = x.a->GetInstanceID(), ya = y.a->GetInstanceID();
  if (xa != ya) return xa < ya;
  return x.b->GetInstanceID() < y.b->GetInstanceID();
}

bool KeyThenOrderLess(const PhysicsWorld::Touch& x, const PhysicsWorld::Touch& y) {
  if (KeyLess(x, y)) return true;
  if (KeyLess(y, x)) return false;
  return x.order < y.order;
}

bool SameKey(const PhysicsWorld::Touch& x, const PhysicsWorld::Touch& y) {
  return x.a == y.a && x.b == y.b;
}

// Calls f on every live component of the object; callbacks may add or remove components.
template <class F>
void CallOn(GameObject* object, F&& f) {
  if (!object || object->IsDestroyed()) return;
  for (size_t i = 0; i < object->components().size(); ++i) {
    Component* c = object->components()[i].get();
    if (c->isActiveAndEnabled() && !c->IsDestroyed()) f(*c);
  }
}

// The objects told about a collider's contacts: its body's object, then its own.
template <class F>
void CallOnReceivers(Collider& self, F&& f) {
  Rigidbody* body = self.attachedRigidbody();
  GameObject* own = self.gameObject;
  if (body && body->gameObject != own) CallOn(body->gameObject, f);
  CallOn(own, f);
}
}  // namespace

Collider* PhysicsWorld::ColliderOf(const void* object, int childIndex) const {
  auto* o = static_cast<const btCollisionObject*>(object);
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* body = static_cast<Rigidbody*>(o->getUserPointer());
  const std::vector<Collider*>& children = body->state_->children;
  if (childIndex < 0 || static_cast<size_t>(childIndex) >= children.size())
    return children.empty() ? nullptr : children[0];
  return children[static_cast<size_t>(childIndex)];
}

Rigidbody* PhysicsWorld::BodyOfObject(const void* object) const {
  auto* o = static_cast<const btCollisionObject*>(object);
  if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderObject)
    return static_cast<Collider*>(o->getUserPointer())->state_->body;
  return nullptr;
}

btTransform ShapeWorldTransform(const Collider& c) {
  // Only called for registered colliders.
  const ColliderState& st = *PhysicsAccess::State(c);
  if (st.object) return st.object->getWorldTransform();
  const BodyState& bs = *PhysicsAccess::State(*st.body);
  return bs.body->getWorldTransform() * bs.offset.inverse() * st.childLocal;
}

void PhysicsWorld::GatherContacts() {
  btCollisionDispatcher& dispatcher = engine_->dispatcher;
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int count = m->getNumContacts();
    if (count == 0) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    Collider* a = ColliderOf(m->getBody0(), first.m_index0);
    Collider* b = ColliderOf(m->getBody1(), first.m_index1);
    if (!a || !b || a == b) continue;
    // The patch centre stands for the patch: corner points would read as side hits.
    btVector3 point(0, 0, 0), normal(0, 0, 0);
    float separation = first.getDistance();
    for (int p = 0; p < count; ++p) {
      const btManifoldPoint& cp = m->getContactPoint(p);
      point += (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f;
      normal += cp.m_normalWorldOnB;
      separation = std::min(separation, static_cast<float>(cp.getDistance()));
    }
    point /= static_cast<float>(count);
    if (normal.length2() > 1e-12f) normal.normalize();
    Touch t;
    t.a = a;
    t.b = b;
    t.trigger = a->isTrigger || b->isTrigger;
    t.contact = {FromBt(point), FromBt(normal), separation, a, b};
    if (a->GetInstanceID() > b->GetInstanceID()) {
      std::swap(t.a, t.b);
      t.contact.normal = -t.contact.normal;
      std::swap(t.contact.thisCollider, t.contact.otherCollider);
    }
    t.order = static_cast<int>(current_.size());
    t.anchor = t.a->attachedRigidbody() ? 1 : (t.b->attachedRigidbody() ? 2 : 0);
    if (t.anchor) {
      btTransform frame = ShapeWorldTransform(t.anchor == 1 ? *t.a : *t.b).inverse();
      t.anchorPoint = FromBt(frame * ToBt(t.contact.point));
      t.anchorNormal = FromBt(frame.getBasis() * ToBt(t.contact.normal));
    }
    current_.push_back(t);
  }
}

void PhysicsWorld::DiffContacts() {
  // Earliest sub-step first, so the kept contact is where the pair first touched. (A stable
  // sort would allocate its buffer every step.)
  std::sort(current_.begin(), current_.end(), KeyThenOrderLess);
  current_.erase(std::unique(current_.begin(), current_.end(), SameKey), current_.end());
  PlaceContacts();
  events_.clear();
  for (int pass = 0; pass < 2; ++pass) {  // enters, then exits
    size_t i = 0, j = 0;
    while (i < current_.size() || j < touching_.size()) {
      bool takeNew =
          j == touching_.size() || (i < current_.size() && KeyLess(current_[i], touching_[j]));
      bool takeOld =
          i == current_.size() || (j < touching_.size() && KeyLess(touching_[j], current_[i]));
      if (takeNew) {
        if (pass == 0) events_.push_back({true, current_[i]});
        ++i;
      } else if (takeOld) {
        if (pass == 1) events_.push_back({false, touching_[j]});
        ++j;
      } else {
        ++i;
        ++j;
      }
    }
  }
  touching_.swap(current_);
  current_.clear();
}

void PhysicsWorld::PlaceContacts() {
  for (Touch& t : current_) {
    if (!t.anchor) continue;
    btTransform frame = ShapeWorldTransform(t.anchor == 1 ? *t.a : *t.b);
    t.contact.point = FromBt(frame * ToBt(t.anchorPoint));
    t.contact.normal = FromBt(frame.getBasis() * ToBt(t.anchorNormal));
  }
}

void PhysicsWorld::DropTouches(Collider& c) {
  touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                 [&](const Touch& t) { return t.a == &c || t.b == &c; }),
                  touching_.end());
}

void PhysicsWorld::Deliver() {
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    for (bool toA : {true, false}) {
      // A callback may have taken either collider out of the world; a destroyed object that is
      // still in it hears nothing but its partner still does.
      if (!e.touch.a->state_ || !e.touch.b->state_) break;
      if (e.touch.trigger)
        DeliverTrigger(e, toA);
      else
        DeliverCollision(e, toA);
    }
    (e.enter ? entersThisFrame_ : exitsThisFrame_) += 1;
  }
  events_.clear();
}

void PhysicsWorld::DeliverCollision(const Event& e, bool toA) {
  Collider& self = toA ? *e.touch.a : *e.touch.b;
  Collider& other = toA ? *e.touch.b : *e.touch.a;
  Collision collision;
  collision.collider = &other;
  collision.rigidbody = other.attachedRigidbody();
  collision.gameObject = collision.rigidbody ? collision.rigidbody->gameObject : other.gameObject;
  collision.transform = collision.gameObject->transform;
  if (e.enter) {
    contactScratch_ = e.touch.contact;
    if (!toA) {
      contactScratch_.normal = -contactScratch_.normal;
      std::swap(contactScratch_.thisCollider, contactScratch_.otherCollider);
    }
    collision.contacts = std::span<const ContactPoint>(&contactScratch_, 1);
  }
  CallOnReceivers(self, [&](Component& c) {
    if (e.enter)
      c.OnCollisionEnter(collision);
    else
      c.OnCollisionExit(collision);
  });
}

void PhysicsWorld::DeliverTrigger(const Event& e, bool toA) {
  Collider& self = toA ? *e.touch.a : *e.touch.b;
  Collider& other = toA ? *e.touch.b : *e.touch.a;
  CallOnReceivers(self, [&](Component& c) {
    if (e.enter)
      c.OnTriggerEnter(other);
    else
      c.OnTriggerExit(other);
  });
}
