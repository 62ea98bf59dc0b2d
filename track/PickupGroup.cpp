#include "track/PickupGroup.h"

#include "engine/core/GameObject.h"
#include "track/ItemInformation.h"

void PickupGroup::Awake() {
  for (Transform* child : transform->children()) {
    if (auto* item = child->gameObject->GetComponent<ItemInformation>()) {
      item->JoinGroup(transform);
      items_.push_back(item);
    }
  }
}

void PickupGroup::FixedUpdate() {
  const Matrix4x4 toWorld = transform->localToWorldMatrix();
  for (const Ref<ItemInformation>& ref : items_) {
    ItemInformation* item = ref.Get();
    if (!item || !item->startNow || !item->isActiveAndEnabled()) continue;
    if (item->transform->parent() != transform) continue;  // it steps itself while away
    item->Step(toWorld.MultiplyPoint(item->transform->localPosition).z);
  }
}

void PickupGroup::OnDestroy() {
  // A coin away at a magnet outlives its row: from now on it always steps itself.
  for (const Ref<ItemInformation>& ref : items_)
    if (ItemInformation* item = ref.Get()) item->JoinGroup(nullptr);
}
