/*
 * The component's enabled flag is the whole state of a pull: Pull sets it, EndPull clears it, and
 * each returns early when it already stands that way. In between, FixedUpdate ends the pull on
 * arrival, when the magnet is gone or when the run is over. Only arrival counts the coin.
 */
#include "track/MoveToMagnet.h"

#include "engine/physics/Collider.h"
#include "state/Modules.h"
#include "track/HighItemsController.h"
#include "track/ItemInformation.h"
#include "track/ItemTaking.h"

MoveToMagnet& MoveToMagnet::Of(GameObject& coin) {
  if (auto* pull = coin.GetComponent<MoveToMagnet>()) return *pull;
  auto* pull = coin.AddComponent<MoveToMagnet>();
  // Left enabled, a new component would read as pulling and Pull would return at once.
  pull->SetEnabled(false);
  return *pull;
}

void MoveToMagnet::Pull(GameObject& magnet, float speed, float endRadius) {
  if (Pulling()) return;
  myMagnet = &magnet;
  speedMove = speed;
  radiusEnd = endRadius;
  // Noted before SetParent clears it, since EndPull puts the coin back there.
  Transform* parent = transform->parent();
  oldParent = parent ? parent->gameObject : nullptr;
  transform->SetParent(nullptr, true);
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
  SetEnabled(true);
}

void MoveToMagnet::FixedUpdate() {
  GameObject* magnet = myMagnet.Get();
  if (!magnet || Modules::statusGame == StatusGame::over) {
    EndPull();
    return;
  }
  Vector3 at = transform->position();
  Vector3 target = magnet->transform->position();
  Vector3 toward = target - at;
  float distance = toward.magnitude();
  // With a radiusEnd of zero or more, this return also keeps a zero distance out of the division
  // below.
  if (distance <= radiusEnd) {
    if (HighItemsController* pool = HighItemsController::Pool()) pool->PlayEffectEatCoins(at);
    ItemTaking::CountCoin();
    EndPull();
    return;
  }
  // Per physics step, not scaled by time; never past the magnet, so it cannot circle it.
  float step = speedMove < distance ? speedMove : distance;
  // From distance 0.25 at speed 0.1 the coin comes to 0.15, then 0.05; the step after that finds
  // it within a radiusEnd of 0.1 and counts it.
  transform->SetPosition(at + toward * (step / distance));
}

void MoveToMagnet::EndPull() {
  if (!Pulling()) return;
  SetEnabled(false);
  myMagnet = nullptr;
  GameObject* parent = oldParent.Get();
  transform->SetParent(parent ? parent->transform : nullptr, true);
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(true);
  if (auto* item = GetComponent<ItemInformation>()) item->ResetItem();
  gameObject->SetActive(false);
}
