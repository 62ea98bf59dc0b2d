// What the items worn change on the runner: the flight effect and lane snap of a launch, the ends
// of the three flights and the run family they leave behind.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

// ---- flight effect ----

void HeroController::CreateEffectItemFly(float factor) {
  Modules::speedAddMoreUse = Modules::speedAddUseRocket * factor;
  if (GameObject* effect = Modules::parSpeedFly.Get())
    if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
  // A wider body in the air, so the sky trail is easy to take.
  if (GameObject* c = myCollider.Get()) c->transform->localScale.x = 2 * originScaleX;
}

void HeroController::RemoveEffectItemFly() {
  Modules::speedAddMoreUse = 1;
  if (GameObject* effect = Modules::parSpeedFly.Get())
    if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Stop();
  if (GameObject* c = myCollider.Get()) c->transform->localScale.x = originScaleX;
}

// ---- flight ends ----

void HeroController::RemoveRocketItem(bool setAni) {
  Modules::useRocket = false;
  Modules::RemoveModelUseItem(Modules::mainCharacter.Get(), "Rocket");
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

void HeroController::RemoveCableItem(bool setAni) {
  Modules::useCable = false;
  Modules::RemoveModelUseItem(Modules::mainCharacter.Get(), "Cable");
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

void HeroController::RemoveJumperItem(bool setAni) {
  Modules::useJumper = false;
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

// ---- run families ----

TypeAniRun HeroController::SetAniAfterFall() const {
  if (Modules::useSkis) return Modules::useMagnet ? TypeAniRun::runSkisMagnet : TypeAniRun::runSkis;
  return Modules::useMagnet ? TypeAniRun::runMagnet : TypeAniRun::runNormal;
}

void HeroController::SetAniRemoveJumperRocketCable() {
  // The fall clip belongs to the flight that ends; the family afterwards to what is still worn.
  TypeAniRun flight = typeAniRun;
  typeAniRun = SetAniAfterFall();
  switch (flight) {
    case TypeAniRun::runRocket:
    case TypeAniRun::runRocketMagnet:
      CallAniNew(aniFallRocket, TypeAniRun::fallRocket, false, 1, 0, -1);
      break;
    case TypeAniRun::runCable:
    case TypeAniRun::runCableMagnet:
      CallAniNew(aniFallCable, TypeAniRun::fallCable, false, 1, 0, -1);
      break;
    case TypeAniRun::runJumper:
      CallAniNew(aniFallJumper, TypeAniRun::fallJumper, false, 1, 0, -1);
      break;
    default:
      break;
  }
}
