// Pickups the runner runs into: the kinds that move the runner or the camera first, then the
// taking itself, whose effect the pickup dispatch hands to the kind's handler.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "runner/PickupDispatch.h"
#include "state/Modules.h"

namespace {
// How long the camera looks at a passed gate before it follows the runner again.
constexpr float kGateLook = 2;
constexpr float kGateTimeFollow = 0.5f;
}  // namespace

void HeroController::OnTriggerEnter(Collider& other) {
  if (Modules::statusGame != StatusGame::play) return;
  GameObject& object = *other.gameObject;
  PickupTouch touch;
  if (!PickupDispatch::ReadPickup(object, touch)) return;
  Vector3 at = object.transform->position();
  switch (touch.kind) {
    case TypeItems::trampoline:
    case TypeItems::roadBonus:
      transform->SetPosition(at);
      TakePickup(object, touch);
      break;
    case TypeItems::balloon:
      TakeBalloon(object, touch);
      break;
    case TypeItems::challenge:
      valueChallenge = touch.valueText;
      indexChallenge = touch.indexText;
      TakePickup(object, touch);
      break;
    case TypeItems::nextGate:
      FollowGate(object, touch);
      break;
    case TypeItems::startTunner:
      Modules::SetAllowHoverbike(false);
      break;
    case TypeItems::endTunner:
      Modules::SetAllowHoverbike(true);
      break;
    default:
      TakePickup(object, touch);
      break;
  }
}

void HeroController::TakePickup(GameObject& object, const PickupTouch& touch) {
  // A coin the magnet pulls is the magnet's to take; a coin whose row is not shown is not there.
  if (touch.kind == TypeItems::coin && (touch.pulledByMagnet || touch.firstChildHidden)) return;
  Vector3 at = object.transform->position();
  if (PickupDispatch::playEatEffect) PickupDispatch::playEatEffect(touch.kind, at);
  PickupDispatch::ResetPickup(object);
  // A trampoline or a bonus road stays where it stands for the runner to use.
  if (touch.kind != TypeItems::trampoline && touch.kind != TypeItems::roadBonus)
    object.SetActive(false);
  PickupDispatch::RunFunctionItem(*this, touch.kind, at.x);
}

void HeroController::TakeBalloon(GameObject& object, const PickupTouch& touch) {
  transform->SetPosition(object.transform->position());
  DestroyBalloon();
  if (PickupDispatch::makeCarriedBalloon) {
    if (GameObject* balloon = PickupDispatch::makeCarriedBalloon(object)) {
      balloon->transform->SetParent(transform);
      std::vector<Collider*> colliders;
      balloon->GetComponentsInChildren(colliders, true);
      for (Collider* c : colliders) c->SetEnabled(false);
      myHotAirBalloon = balloon;
    }
  }
  float x = object.transform->position().x;
  PickupDispatch::ResetPickup(object);
  object.SetActive(false);
  PickupDispatch::RunFunctionItem(*this, touch.kind, x);
}

void HeroController::FollowGate(GameObject& object, const PickupTouch& touch) {
  if (!touch.pointFllow) return;
  CameraController* camera = Camera();
  if (!camera) return;
  // The camera looks at where the gate stands while the track moves on. The look-at point is an
  // object of its own: the gate itself stays with its pooled segment.
  if (GameObject* old = itemCamera.Get()) Destroy(old);
  GameObject* look = GameObject::Create("GateCamera");
  look->transform->SetPosition(touch.pointFllow->transform->position());
  itemCamera = look;
  camera->SetObjectFollow(look);
  camera->timeFollow = kGateTimeFollow;
  Invoke("SetBackObjectFollow", kGateLook);
}

void HeroController::SetBackObjectFollow() {
  if (CameraController* camera = Camera()) {
    camera->ResetTimeFollow();
    camera->SetObjectFollow(Modules::mainCharacter.Get());
  }
  if (GameObject* look = itemCamera.Get()) Destroy(look);
  itemCamera = nullptr;
}
