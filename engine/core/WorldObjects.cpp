// Creating game objects, the hierarchy and the activation of components.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
// A list of children starts with room for a few: pooled effects and worn models are hung under
// objects that already have their one look while the game plays, and growing a list of one then
// would allocate in the frame.
void AddChild(std::vector<Transform*>& children, Transform* child) {
  // The room is made once, when the first child is added, so up to four children are hung without
  // another allocation.
  constexpr size_t kFirstRoom = 4;
  if (children.capacity() < kFirstRoom) children.reserve(kFirstRoom);
  children.push_back(child);
}
}  // namespace

// The world owns the object through objects_; the returned pointer and the hierarchy's links are
// raw. A parent that is already destroyed is ignored, and the object becomes a root of the active
// scene.
GameObject* World::CreateObject(std::string_view name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject* object = owned.get();
  object->worldIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent && !parent->gameObject->IsDestroyed()) {
    object->transform->parent_ = parent;
    AddChild(parent->children_, object->transform);
    object->activeInHierarchy_ = parent->gameObject->activeInHierarchy_;
  } else {
    object->scene_ = activeScene_;
    activeScene_->roots.push_back(object->transform);
  }
  return object;
}

Scene* World::SceneOf(const GameObject& object) const {
  const Transform* t = object.transform;
  while (t->parent_) t = t->parent_;
  return t->gameObject->scene_;
}

const std::vector<Transform*>& World::RootTransforms(const GameObject& object) const {
  static const std::vector<Transform*> none;
  Scene* scene = SceneOf(object);
  return scene ? scene->roots : none;
}

// Takes the object out of whichever list holds it and clears both parent_ and scene_, so the
// caller must attach it again. The remaining siblings keep their order.
void World::DetachFromSiblings(GameObject& object) {
  Transform* t = object.transform;
  std::vector<Transform*>* siblings = nullptr;
  if (t->parent_)
    siblings = &t->parent_->children_;
  else if (object.scene_)
    siblings = &object.scene_->roots;
  if (siblings)
    siblings->erase(std::remove(siblings->begin(), siblings->end(), t), siblings->end());
  t->parent_ = nullptr;
  object.scene_ = nullptr;
}

void World::Reparent(GameObject& object, GameObject* newParent) {
  // Read first, because detaching clears the scene_ of a root; an object that becomes a root then
  // stays in the scene of its old tree.
  Scene* scene = SceneOf(object);
  DetachFromSiblings(object);
  if (newParent) {
    object.transform->parent_ = newParent->transform;
    AddChild(newParent->transform->children_, object.transform);
  } else {
    object.scene_ = scene ? scene : activeScene_;
    object.scene_->roots.push_back(object.transform);
  }
  RefreshActivation(object);
}

void World::MoveSibling(GameObject& object, int index) {
  Transform* t = object.transform;
  // Without a scene this is the shared empty list, where the search fails and the method returns
  // before changing it.
  std::vector<Transform*>& siblings =
      t->parent_ ? t->parent_->children_
                 : const_cast<std::vector<Transform*>&>(RootTransforms(object));
  auto it = std::find(siblings.begin(), siblings.end(), t);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // Clamped after the removal, so index is the final position: among three siblings, index 9
  // becomes 2, the last place, and -1 becomes 0.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, t);
}

void World::MoveToPersistent(GameObject& root) {
  if (root.transform->parent_) {
    Log::Warning("only a root object can survive scene loads: " + root.name);
    return;
  }
  if (root.scene_ == &persistentScene_) return;
  DetachFromSiblings(root);
  root.scene_ = &persistentScene_;
  persistentScene_.roots.push_back(root.transform);
}

void World::AddComponent(GameObject& object, Component& c) {
  c.gameObject = &object;
  c.transform = object.transform;
  c.sceneIndex_ = components_.size();
  components_.push_back(&c);
  if (buildDepth_ > 0) {
    buildAdded_.push_back(&c);
    return;
  }
  if (!object.activeInHierarchy_) return;
  c.awoken_ = true;
  c.Awake();
  // Awake may have disabled or destroyed the component, switched its object off or already made it
  // live, so all of this is asked again.
  if (c.enabled_ && !c.live_ && !c.IsDestroyed() && object.activeInHierarchy_) GoLive(c);
}

// Only the end of the outermost build runs callbacks. Indices are used since an Awake may run a
// build of its own, which appends to this list and clears it.
void World::EndBuild(GameObject*) {
  if (--buildDepth_ > 0) return;
  for (size_t i = 0; i < buildAdded_.size(); ++i) {
    Component& c = *buildAdded_[i];
    if (c.IsDestroyed() || c.awoken_ || !c.gameObject->activeInHierarchy_) continue;
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && !c.live_ && !c.IsDestroyed() && c.gameObject->activeInHierarchy_) GoLive(c);
  }
  buildAdded_.clear();
}

void World::GoLive(Component& c) {
  c.live_ = true;
  // Not queued again while a start is waiting or has run, so enabling once more just calls
  // OnEnable.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
  }
  c.OnEnable();
}

void World::GoIdle(Component& c) {
  c.live_ = false;
  c.OnDisable();
}

void World::SetComponentEnabled(Component& c, bool value) {
  if (c.enabled_ == value) return;
  c.enabled_ = value;
  // Before Awake the flag alone is stored; the code that runs Awake reads it afterwards.
  if (!c.awoken_ || buildDepth_ > 0 || c.IsDestroyed()) return;
  if (value && !c.live_ && c.gameObject->activeInHierarchy_)
    GoLive(c);
  else if (!value && c.live_)
    GoIdle(c);
}

// Works downwards: each child reads the activeInHierarchy_ just set on its parent, so a child with
// activeSelf_ true under an inactive parent gets false. During a build just the flags change.
void World::RefreshActivation(GameObject& object) {
  Transform* parent = object.transform->parent_;
  bool now = object.activeSelf_ && (!parent || parent->gameObject->activeInHierarchy_);
  bool was = object.activeInHierarchy_;
  object.activeInHierarchy_ = now;
  if (now != was && buildDepth_ == 0 && !object.IsDestroyed()) {
    // Indices, not iterators: callbacks may add components or children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      // Asked anew for each component, since a callback may switch the object off midway.
      if (!object.activeInHierarchy_) {
        if (c.live_) GoIdle(c);
        continue;
      }
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      if (c.enabled_ && !c.live_ && !c.IsDestroyed() && object.activeInHierarchy_) GoLive(c);
    }
  }
  for (size_t i = 0; i < object.transform->children_.size(); ++i)
    RefreshActivation(*object.transform->children_[i]->gameObject);
}
