// Destroying objects and components: detached at once, freed at the end of the frame.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

// Without a delay the object leaves the hierarchy and is marked now, but its memory stays until
// FreeDestroyed, so pointers to it last out the current phase. A second call does nothing. With a
// delay, nothing about the object changes until the time is due.
void World::Destroy(GameObject& object, float delay) {
  if (object.IsDestroyed()) return;
  if (delay > 0) {
    timedDestroys_.push_back({time_ + delay, Ref<GameObject>(&object), Ref<Component>()});
    return;
  }
  DetachFromSiblings(object);
  MarkTreeDestroyed(object);
  // Only the top of the tree is queued; its children stay attached and FreeTree reaches them from
  // there.
  destroyedObjects_.push_back(&object);
}

void World::Destroy(Component& component, float delay) {
  if (component.IsDestroyed()) return;
  if (delay > 0) {
    timedDestroys_.push_back({time_ + delay, Ref<GameObject>(), Ref<Component>(&component)});
    return;
  }
  scheduler_.Cancel(component);
  StopRoutines(component);
  auto& list = component.gameObject->components_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it == list.end()) return;
  component.MarkDestroyed();
  // Ownership moves from the object to the queue, which keeps the component alive until its final
  // callbacks have run.
  destroyedComponents_.push_back(std::move(*it));
  list.erase(it);
}

// Marks the whole subtree, so a later Destroy on a descendant returns early and cannot queue it
// for a second free.
void World::MarkTreeDestroyed(GameObject& object) {
  for (auto& c : object.components_) {
    scheduler_.Cancel(*c);
    StopRoutines(*c);
    c->MarkDestroyed();
  }
  object.MarkDestroyed();
  for (Transform* child : object.transform->children_) MarkTreeDestroyed(*child->gameObject);
}

void World::RunTimedDestroys() {
  if (timedDestroys_.empty()) return;
  for (size_t i = 0; i < timedDestroys_.size();) {
    // Copied because the entry is erased before Destroy runs. After the erase the next entry sits
    // at index i, so i stays put.
    TimedDestroy entry = timedDestroys_[i];
    if (entry.due > time_) {
      ++i;
      continue;
    }
    timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
    if (GameObject* o = entry.object.Get()) Destroy(*o);
    if (Component* c = entry.component.Get()) Destroy(*c);
  }
}

// Callbacks match what the component went through: OnDisable only if it is live, OnDestroy only if
// it was awoken. Systems drop their pointers after that. The slot is set to null and not erased,
// so the sceneIndex_ of other components stays correct.
void World::FinalizeComponent(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ComponentFreed(c);
  components_[c.sceneIndex_] = nullptr;
  componentsDirty_ = true;
}

// Component callbacks run from the parent down, while memory is released from the children up, so
// a child's callbacks can still reach its parents.
void World::FreeTree(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) FinalizeComponent(*object.components_[i]);
  for (size_t i = 0; i < object.transform->children_.size(); ++i)
    FreeTree(*object.transform->children_[i]->gameObject);
  // Swap-remove from the owner list; the moved object learns its new index.
  size_t index = object.worldIndex_;
  // The index is read after the children are freed, since their removal may have moved this
  // object. Freeing index 1 of 5 moves the object at index 4 into slot 1.
  if (index != objects_.size() - 1) {
    std::swap(objects_[index], objects_.back());
    objects_[index]->worldIndex_ = index;
  }
  objects_.pop_back();
}

void World::FreeDestroyed() {
  // Nothing may keep a pointer to memory about to go.
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                      [](Component* c) { return c->IsDestroyed(); }),
                       pendingStarts_.end());
  CompactRoutines();
  // Callbacks may destroy more, hence the loop. Swapping the lists first sends new entries to the
  // queue and not into the list being walked. Components go before objects, so one queued along
  // with its object can still use it.
  while (!destroyedComponents_.empty() || !destroyedObjects_.empty()) {
    freeingComponents_.swap(destroyedComponents_);
    for (auto& c : freeingComponents_) FinalizeComponent(*c);
    freeingComponents_.clear();
    freeingObjects_.swap(destroyedObjects_);
    for (GameObject* o : freeingObjects_) FreeTree(*o);
    freeingObjects_.clear();
  }
  if (componentsDirty_) {
    // remove keeps the remaining order, which is the order the phases run in; the indices must
    // then be renumbered to match.
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                      components_.end());
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
    componentsDirty_ = false;
  }
}

// Null is ignored before the world is looked up; a real pointer needs a current world, or the
// program aborts.
void Destroy(GameObject* object, float delay) {
  if (object) World::Current().Destroy(*object, delay);
}

void Destroy(Component* component, float delay) {
  if (component) World::Current().Destroy(*component, delay);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) World::Current().MoveToPersistent(*object);
}
