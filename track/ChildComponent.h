#pragma once
// The component T on the direct child called name, or nullptr.

#include <string_view>

#include "engine/core/GameObject.h"

template <class T>
T* ChildComponent(GameObject& parent, std::string_view name) {
  Transform* child = parent.transform->Find(name);
  return child ? child->gameObject->GetComponent<T>() : nullptr;
}
