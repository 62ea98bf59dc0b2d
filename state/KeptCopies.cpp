/*
 * Keeps one process-wide list of the copies it made, each marked as waiting or in use. Take turns
 * a waiting copy into a used one or makes one, KeepOrDestroy turns it back, and Prepare fills the
 * list ahead of need. An object may be destroyed outside this class; its entry then yields null
 * and the next Take removes it.
 */
#include "state/KeptCopies.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

Transform* KeptCopies::Holder() {
  if (GameObject* holder = holder_.Get()) return holder->transform;
  GameObject* holder = GameObject::Create("KeptCopies", nullptr);
  // A copy made ahead by Prepare is not switched off itself; it stays hidden because this parent
  // is inactive.
  holder->SetActive(false);
  DontDestroyOnLoad(holder);
  holder_ = holder;
  // Copies of an earlier holder went with it.
  copies_.clear();
  copies_.reserve(32);
  return holder->transform;
}

KeptCopies::Copy& KeptCopies::Make(const Template& recipe) {
  GameObject* object = Instantiate(recipe, Holder());
  Copy copy;
  copy.recipe = &recipe;
  copy.object = object;
  copy.localPosition = object->transform->localPosition;
  copy.localRotation = object->transform->localRotation;
  copy.localScale = object->transform->localScale;
  if (auto* rect = object->GetComponent<RectTransform>())
    copy.anchoredPosition = rect->anchoredPosition;
  copies_.push_back(copy);
  // The reference is good only until copies_ next grows or shrinks.
  return copies_.back();
}

GameObject* KeptCopies::Take(const Template& recipe, Transform* parent) {
  // Called before the search because a missing holder empties copies_.
  Holder();
  // Copies destroyed with whatever held them are dropped here.
  std::erase_if(copies_, [](const Copy& c) { return !c.object.Get(); });
  auto waiting = std::find_if(copies_.begin(), copies_.end(),
                              [&](const Copy& c) { return c.waiting && c.recipe == &recipe; });
  Copy& copy = waiting != copies_.end() ? *waiting : Make(recipe);
  copy.waiting = false;
  GameObject* object = copy.object.Get();
  object->transform->SetParent(parent, false);
  // The last user may have moved, turned or scaled the copy, so the recipe's values are put back
  // after the change of parent.
  object->transform->localPosition = copy.localPosition;
  object->transform->localRotation = copy.localRotation;
  object->transform->localScale = copy.localScale;
  if (auto* rect = object->GetComponent<RectTransform>())
    rect->anchoredPosition = copy.anchoredPosition;
  object->SetActive(true);
  return object;
}

void KeptCopies::Prepare(const Template& recipe, int count) {
  Holder();
  // With one copy waiting and a count of 3 this makes two; with enough waiting it makes none.
  for (int have = Waiting(recipe); have < count; ++have) Make(recipe).waiting = true;
}

void KeptCopies::KeepOrDestroy(GameObject* object) {
  if (!object) return;
  auto kept = std::find_if(copies_.begin(), copies_.end(),
                           [&](const Copy& c) { return !c.waiting && c.object.Get() == object; });
  Transform* holder = holder_.Get() ? holder_.Get()->transform : nullptr;
  if (kept == copies_.end() || !holder) {
    Destroy(object);
    return;
  }
  // What it had asked to do later belonged to its last use.
  for (const auto& component : object->components()) component->CancelInvoke();
  object->SetActive(false);
  object->transform->SetParent(holder, false);
  kept->waiting = true;
}

int KeptCopies::Waiting(const Template& recipe) {
  return static_cast<int>(std::count_if(copies_.begin(), copies_.end(), [&](const Copy& c) {
    return c.waiting && c.recipe == &recipe && c.object.Get();
  }));
}

// Drops the references only; the objects themselves are not destroyed here.
void KeptCopies::Reset() {
  copies_.clear();
  holder_ = nullptr;
}
