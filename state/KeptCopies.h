#pragma once
// Copies of templates that are hidden and kept when they go instead of being destroyed, and shown
// again the next time one is asked for: a power-up's worn model or its timer panel allocates only
// the first time in a process. The waiting copies lie inactive under one holder that outlives
// scene changes; a copy destroyed with its parent (a runner taken away) is simply forgotten.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameObject;
class Transform;
struct Template;

class KeptCopies {
 public:
  // A waiting copy of the recipe, or a new one, shown under parent with the recipe's own local
  // placement.
  static GameObject* Take(const Template& recipe, Transform* parent);
  // Makes copies until count of them wait, so that the next takes find one: at a run's start.
  static void Prepare(const Template& recipe, int count);
  // Hides and keeps a copy that Take gave; any other object is destroyed as before.
  static void KeepOrDestroy(GameObject* object);
  // How many copies of the recipe wait now.
  static int Waiting(const Template& recipe);
  // Forgets every copy (the tests' world ends with each test).
  static void Reset();

 private:
  struct Copy {
    const Template* recipe = nullptr;
    Ref<GameObject> object;
    bool waiting = false;
    // The root's placement as the recipe built it, given back at each take.
    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};
    Vector2 anchoredPosition{};
  };
  static Transform* Holder();
  static Copy& Make(const Template& recipe);
  static inline std::vector<Copy> copies_;
  static inline Ref<GameObject> holder_;
};
