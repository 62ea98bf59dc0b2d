#pragma once
// A named node of the scene: a transform, a layer, an active flag and its components.
// Create objects through GameObject::Create or Instantiate; the world owns them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

struct Scene;

class GameObject : public Object {
 public:
  // A new active object under parent (or a root of the active scene).
  static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);
  // The first object active in the hierarchy with this name, searching every loaded scene.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  std::string name;
  Transform* const transform;
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    Attach(std::move(owned));
    return component;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get())) return match;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
    return found;
  }
  // Self first, then descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform->children())
      if (T* found = child->gameObject->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
    for (Transform* child : transform->children())
      child->gameObject->GetComponentsInChildren<T>(out, includeInactive);
  }
  // Self first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform; t; t = t->parent())
      if (T* found = t->gameObject->GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the method on every component that has it; with none, a logged no-op.
  void SendMessage(std::string_view method, const Value& argument = {});

 private:
  friend class World;
  friend class Component;
  explicit GameObject(std::string_view name);
  void Attach(std::unique_ptr<Component> component);

  Transform transformData_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Scene* scene_ = nullptr;
  size_t worldIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject->GetComponentInChildren<T>(includeInactive);
}
