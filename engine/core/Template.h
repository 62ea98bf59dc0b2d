#pragma once
// Templates (prefabs) are recipes: a function that builds an object tree under the root it is
// given. Instantiate names the root template name + "(Clone)"; components added by the recipe
// wake after it returns, so they see the fields the recipe set.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class GameObject;
class Transform;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};

struct Templates {
  static const Template& Register(Template recipe);
  static const Template* Find(std::string_view name);
};

// Under parent with the recipe's local placement, or, with instantiateInWorldSpace, keeping the
// recipe's placement as world placement.
GameObject* Instantiate(const Template& recipe, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
GameObject* Instantiate(const Template& recipe, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
