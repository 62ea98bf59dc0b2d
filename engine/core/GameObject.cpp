/*
 * Handles an object's name lookup, active flag, component list and messages. Creating objects,
 * refreshing activation and taking in new components are left to the current world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

// transformData_ is constructed after transform, so only its address may be used at that point.
GameObject::GameObject(std::string_view objectName)
    : name(objectName), transform(&transformData_), transformData_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
  return World::Current().CreateObject(name, parent);
}

namespace {
GameObject* FindActive(Transform* t, std::string_view name) {
  GameObject* g = t->gameObject;
  // An inactive object ends the search of its whole subtree.
  if (!g->activeInHierarchy()) return nullptr;
  if (g->name == name) return g;
  for (Transform* child : t->children())
    if (GameObject* found = FindActive(child, name)) return found;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  World& world = World::Current();
  // The active scene comes first, so its object wins over a persistent one with the same name.
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
    for (Transform* root : scene->roots)
      if (GameObject* found = FindActive(root, name)) return found;
  return nullptr;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || IsDestroyed()) return;
  activeSelf_ = value;
  World::Current().RefreshActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The reference outlives the move below, which hands over the pointer and leaves the component
  // in place.
  Component& c = *component;
  components_.push_back(std::move(component));
  World::Current().AddComponent(*this, c);
}

void GameObject::SendMessage(std::string_view method, const Value& argument) {
  bool received = false;
  // Indexing and rereading the size keep the loop valid if a called method attaches a component
  // and the vector reallocates.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.HasMethod(method)) continue;
    received = true;
    c.CallMethod(method, argument);
  }
  if (!received) Log::Warning("message " + std::string(method) + " has no receiver on " + name);
}
