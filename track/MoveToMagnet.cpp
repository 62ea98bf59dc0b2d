#include "track/MoveToMagnet.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "state/Modules.h"
#include "track/HighItemsController.h"
#include "track/ItemInformation.h"
#include "track/ItemTaking.h"

void MoveToMagnet::Start() {
  Transform* parent = transform->parent();
  oldParent = parent ? parent->gameObject : nullptr;
  transform->SetParent(nullptr, true);
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
}

void MoveToMagnet::FixedUpdate() {
  if (ended_) return;
  GameObject* magnet = myMagnet.Get();
  if (!magnet || Modules::statusGame == StatusGame::over) {
    DestroyMe();
    return;
  }
  Vector3 at = transform->position();
  Vector3 target = magnet->transform->position();
  Vector3 toward = target - at;
  float distance = toward.magnitude();
  if (distance <= radiusEnd) {
    if (HighItemsController* pool = HighItemsController::Pool()) pool->PlayEffectEatCoins(at);
    ItemTaking::CountCoin();
    DestroyMe();
    return;
  }
  // Per physics step, not scaled by time; never past the magnet, so it cannot circle it.
  float step = speedMove < distance ? speedMove : distance;
  transform->SetPosition(at + toward * (step / distance));
}

void MoveToMagnet::DestroyMe() {
  if (ended_) return;
  ended_ = true;
  GameObject* parent = oldParent.Get();
  transform->SetParent(parent ? parent->transform : nullptr, true);
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(true);
  if (auto* item = GetComponent<ItemInformation>()) item->ResetItem();
  gameObject->SetActive(false);
  Destroy(this);
}
