// The runner's crash and the save-me offer after it, the stumble and the pursuer distance, the
// hoverboard that breaks instead of a crash, and the race's stop.

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "runner/CameraController.h"
#include "runner/ClearWay.h"
#include "runner/HeroController.h"
#include "runner/PanelShowUseItem.h"
#include "runner/RunnerSeams.h"
#include "state/Modules.h"

namespace {
struct CrashKind {
  StatusHero posture;
  TypeAniRun clip;
  float saveMeDelay;
  const char* cause;  // the run's end cause, should it end here
};

CrashKind KindOf(TypeFalling typeDie) {
  switch (typeDie) {
    case TypeFalling::front:
      return {StatusHero::fallA, TypeAniRun::dieFront, 1, "crashFront"};
    case TypeFalling::back:
      return {StatusHero::fallA, TypeAniRun::dieBack, 1, "crashBack"};
    case TypeFalling::backScene:
      return {StatusHero::fallB, TypeAniRun::dieBackScene, 2, "crashBackScene"};
    case TypeFalling::policeCatch:
      break;
  }
  // A catch, and any value out of the list.
  return {StatusHero::fallC, TypeAniRun::dieCatch, 3, "policeCatch"};
}

void PlayParticles(const Ref<GameObject>& handle) {
  if (GameObject* effect = handle.Get())
    if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
}
}  // namespace

// ---- crash ----

void HeroController::ColliderWithBarrier(TypeFalling typeDie) {
  if (Modules::statusGame == StatusGame::stop) return;
  if (Modules::useBonus) {
    if (RunnerSeams::bonusRoadCrash)
      RunnerSeams::bonusRoadCrash(1);
    else
      Log::Warning("runner: a crash on the bonus road has nowhere to go yet; ignored");
    return;
  }
  mesStartJump = false;
  doneJumpHero = true;
  SetBackObjectFollow();
  HandleBackHero(1);
  CancelInvoke();
  CrashKind kind = KindOf(typeDie);
  statusHero = kind.posture;
  switch (kind.clip) {
    case TypeAniRun::dieFront:
      CallAniNew(aniDieFront, kind.clip, false, 1, 0, -1);
      break;
    case TypeAniRun::dieBack:
      CallAniNew(aniDieBack, kind.clip, false, 1, 0, -1);
      break;
    case TypeAniRun::dieBackScene:
      CallAniNew(aniDieBackScene, kind.clip, false, 1, 0, -1);
      if (CameraController* c = Camera()) c->timeFollow = 0.01f;  // the camera stops hard
      break;
    default:
      CallAniNew(aniDieCatch, kind.clip, false, 1, 0, -1);
      // Caught: the pursuer is on the runner at once.
      Modules::distanceEnemy = 0;
      if (RunnerSeams::setNearFarPoint) RunnerSeams::setNearFarPoint(false);
      break;
  }
  if (GameObject* panel = Modules::panelChallenge.Get()) panel->SetActive(false);
  Modules::statusGame = StatusGame::over;
  Modules::causeEndRun = kind.cause;
  Invoke("ShowBoxSaveMe", kind.saveMeDelay);
}

void HeroController::ShowPanelCrack() {
  GameObject* panel = Modules::panelCrackGlass.Get();
  if (!panel || panel->activeSelf()) return;
  panel->SetActive(true);
  Modules::PlayAudioClipFree(Modules::audioBrokenGlass, false);
  ResetTimeFollow();
}

void HeroController::ShowBoxSaveMe() {
  if (Modules::statusGame == StatusGame::stop) return;
  if (RunnerSeams::stopRecord) RunnerSeams::stopRecord();
  if (Modules::startViewOnline) {
    // A race is lost by the first crash: the room is left, no revival is offered.
    if (GameObject* network = Modules::networkManager.Get()) network->SendMessage("CancelRoom");
    return;
  }
  if (!Modules::CanOfferSaveMe()) return;
  GameObject* box = Modules::mesSaveMeBox.Get();
  if (!box) {
    // Without the dialog nobody could ever end the run: it ends here, as a declined offer.
    Log::Warning("runner: no save-me dialog in this scene; the run ends without the offer");
    Modules::EndRunWithoutRevival();
    return;
  }
  box->SetActive(true);
  if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
  box->SendMessage("StartShowMessage");
}

// ---- stumble and pursuer distance ----

void HeroController::ColliderObjectSlowSpeed() {
  if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES") return;
  Modules::distanceEnemy = std::max(Modules::distanceEnemy - 1, 0);
  if (Modules::distanceEnemy != 0) {
    if (!FlightItem()) {
      Modules::speedAddMoreUse = Modules::speedSlowCollider;
      // One pending step back at a time: a second stumble restarts the wait rather than adding
      // a step that would come too early.
      CancelInvoke("UpdateFarEnemy");
      Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    }
  } else if (Modules::useSkis) {
    // Caught on a board: the board goes with its panel, the runner runs on with the pursuer far.
    PanelShowUseItem::RemoveProgress(TypeItems::hoverboard);
    Modules::distanceEnemy = 2;
    statusHero = StatusHero::run;
  } else {
    ColliderWithBarrier(TypeFalling::policeCatch);
  }
  Modules::PlayAudioClipFree(Modules::audioCollider, false);
}

void HeroController::UpdateFarEnemy() {
  Modules::distanceEnemy = std::min(Modules::distanceEnemy + 1, 2);
}

// ---- the board breaks ----

void HeroController::RebornSkis() {
  PlayParticles(Modules::parSkisCollider);
  Modules::PlayAudioClipFree(Modules::audioParColSkis, false);
  GameObject* runner = Modules::mainCharacter.Get();
  Vector3 center = runner ? runner->transform->position() : transform->position();
  ClearWayAround(center, Modules::rangeReborn * Modules::speedGame, false);
  PanelShowUseItem::RemoveProgress(TypeItems::hoverboard);  // the board goes with its panel
  Modules::distanceEnemy = 2;
  statusHero = StatusHero::run;
}

// ---- race stop ----

void HeroController::SetStopGame() {
  SetRigibodyNormal();
  CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1, 0, 1);
  statusHero = StatusHero::fallB;
  Modules::statusGame = StatusGame::stop;
  if (RunnerSeams::stopRecord) RunnerSeams::stopRecord();
  CancelInvoke();
}

void HeroController::DestroyBalloon() {
  if (GameObject* balloon = myHotAirBalloon.Get()) Destroy(balloon);
  myHotAirBalloon = nullptr;
}
