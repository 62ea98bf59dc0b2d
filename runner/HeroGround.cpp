// The runner against the ground: pushes down, falling, probing the ground, landings, leaving a
// surface and the return to the running clip after every action.

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "runner/TutorialGuide.h"
#include "state/Modules.h"
#include "track/BarrierInformation.h"

// ---- body ----

void HeroController::AddForceHero(float value) {
  RemoveForceHero(false);
  Rigidbody* body = Body();
  if (!body) return;
  body->AddForce({0, -value * Modules::speedGame * numSpeedAct, 0}, ForceMode::VelocityChange);
  body->WakeUp();
}

void HeroController::RemoveForceHero(bool sleep) {
  Rigidbody* body = Body();
  if (!body) return;
  body->SetVelocity({});
  body->SetAngularVelocity({});
  if (sleep) body->Sleep();
}

void HeroController::SetRigibodyNormal() {
  Rigidbody* body = Body();
  if (!body) return;
  body->isKinematic = false;
  body->useGravity = true;
  body->interpolation = RigidbodyInterpolation::Interpolate;
}

// ---- falling ----

bool HeroController::SetFallingAfterAction(bool addFore, bool checkDown) {
  if (Modules::statusGame == StatusGame::flyScene ||
      Modules::statusGame == StatusGame::bonusEffect || FlightItem() || !doneJumpHero)
    return false;
  SetRigibodyNormal();
  if (addFore) AddForceHero(7);
  if (!checkDown) return false;
  if (CheckNearGround(5.5f) || isDown) return false;
  checkFalling = true;
  SetAniFalling();
  return true;
}

bool HeroController::CheckNearGround(float heightCheck) {
  Vector3 from = pointCheckRay ? pointCheckRay->transform->position() : transform->position();
  RaycastHit hit;
  if (!Physics::Raycast(from, Vector3::down(), hit)) return true;  // nothing below counts as near
  GameObject* other = hit.collider->gameObject;
  if (auto* floor = other->GetComponentInParent<BonusRoadDown>()) return !floor->startRunTrap;
  return std::fabs(hit.point.y - from.y) <= heightCheck;
}

void HeroController::SetAniFalling() {
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      CallAniNew(aniFallNormal, TypeAniRun::fallNormal, false, 1, 0, -1);
      break;
    case TypeAniRun::runMagnet:
      CallAniNew(aniFallMagnet, TypeAniRun::fallMagnet, false, 1, 0, -1);
      break;
    case TypeAniRun::runSkis:
      CallAniNew(aniFallSkis, TypeAniRun::fallSkis, false, 1, 0, -1);
      break;
    case TypeAniRun::runSkisMagnet:
      CallAniNew(aniFallSkisMagnet, TypeAniRun::fallSkisMagnet, false, 1, 0, -1);
      break;
    default:
      break;
  }
  statusHero = StatusHero::fall;
}

void HeroController::HandleOnTerrain() {
  doneJumpHero = true;
  checkFalling = false;
  statusHero = StatusHero::run;
  mesStartJump = false;
  oldPointBefore = {numberLaneOld * moveLeftRight, transform->position().y, 0};
  ResetTimeFollow();
}

float HeroController::GetGroundNear() {
  float y = pointCheckRay ? pointCheckRay->transform->position().y : transform->position().y;
  const int terrain = LayerMask::NameToLayer("ZRV-Terrain");
  Vector3 from{0, y, 0};
  for (int ray = 0; ray < 6; ++ray) {
    RaycastHit hit;
    if (!Physics::Raycast(from, Vector3::down(), hit)) return 0;
    GameObject* other = hit.collider->gameObject;
    BarrierInformation* barrier = other->GetComponent<BarrierInformation>();
    if ((other->layer == terrain && !barrier) || (barrier && barrier->neverDestroy))
      return hit.point.y;
    from = {0, hit.point.y - 0.1f, 0};
  }
  return 0;
}

// ---- return to running ----

void HeroController::ReturnRunBasic() {
  Animation* player = aniHero.Get();
  bool clipPlaying = player && player->isPlaying();
  if (Modules::statusGame == StatusGame::play && !IsRunClip(mesAniRunNow) && !clipPlaying)
    SetReturnRunBasic(true);
}

void HeroController::SetReturnRunBasic(bool autoReturn) {
  if (isDown && ResetDown(true, true)) return;
  if (overBonusRoad) return;
  if (autoReturn && IsJumpOrFallClip(mesAniRunNow)) return;  // the landing will return
  if (mesAniRunNow == TypeAniRun::callSkis) {
    if (typeAniRun == TypeAniRun::runSkisMagnet)
      CallAniNew(aniRunSkisMagnet, TypeAniRun::runSkisMagnet, true, 1, Modules::moreSpeedAni,
                 Modules::maxSpeedAni);
    else if (typeAniRun == TypeAniRun::runSkis)
      CallAniNew(aniRunSkis, TypeAniRun::runSkis, true, 1, Modules::moreSpeedAni,
                 Modules::maxSpeedAni);
    RemoveSpeedSlow();
    statusHero = StatusHero::run;
    return;
  }
  const AnimationClipPtr* runClips[9] = {&aniRunNormal,     &aniRunMagnet,      &aniRunSkis,
                                         &aniRunSkisMagnet, &aniRunRocket,      &aniRunRocketMagnet,
                                         &aniRunCable,      &aniRunCableMagnet, &aniRunJumper};
  int family = static_cast<int>(typeAniRun) - static_cast<int>(TypeAniRun::runNormal);
  if (family >= 0 && family < 9)
    CallAniNew(*runClips[family], typeAniRun, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
  statusHero = StatusHero::run;
  AutoControlLast();
}

// ---- contacts ----

TypeCollider HeroController::Classify(const Collision& collision) const {
  TypeCollider kind = TypeCollider::front;
  GameObject* obstacle = collision.gameObject;
  BarrierInformation* barrier = obstacle->GetComponent<BarrierInformation>();
  if (!collision.contacts.empty() && myCollider) {
    Vector3 p = collision.contacts.back().point;
    Vector3 l = myCollider->transform->InverseTransformPoint(p);
    Vector3 at = obstacle->transform->position();
    float laneGap = std::fabs(at.x - oldPointBefore.x);
    if (l.y < (isDown ? -0.1f : -0.4f)) {
      kind = TypeCollider::bottom;
      // A contact well below the top of a barrier is a hit on its face, not a landing.
      if (barrier && barrier->typeBarrier != TypeBarrier::neverFall &&
          p.y < obstacle->transform->localScale.y * 0.5f + at.y - 1.5f)
        kind = TypeCollider::front;
    } else if (l.x < -0.05f || l.x > 0.05f) {
      kind = l.x < 0 ? TypeCollider::left : TypeCollider::right;
      if (laneGap < 1.5f) kind = TypeCollider::front;
    } else if (at.z < transform->position().z) {
      kind = TypeCollider::bottom;
    } else if (barrier && barrier->typeBarrier == TypeBarrier::neverFall && laneGap < 1.5f) {
      kind = TypeCollider::bottom;
    }
  }
  if (barrier) {
    if (barrier->typeBarrier == TypeBarrier::slowSpeed) return TypeCollider::slower;
    if (barrier->typeBarrier == TypeBarrier::alwaysFall) kind = TypeCollider::front;
    if (kind == TypeCollider::front || kind == TypeCollider::bottom) {
      if (barrier->isWallLeft)
        kind = TypeCollider::left;
      else if (barrier->isWallRight)
        kind = TypeCollider::right;
    }
  }
  return kind;
}

void HeroController::OnCollisionEnter(const Collision& collision) {
  int id = collision.gameObject->GetInstanceID();
  if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::flyScene) {
    checkEnterExitCol = id;
    return;
  }
  doneJumpHero = true;  // any contact ends a jump
  if (Modules::statusGame != StatusGame::flyScene && handleJumpSkisWall == 0)
    mesAniRunNow = TypeAniRun::none;
  typeCollider = Classify(collision);
  if (typeCollider == TypeCollider::bottom) checkEnterExitCol = id;
  if (FlightItem()) return;
  // Landings here; side hits, crashes and slowing obstacles come with the stumble rules.
  if (typeCollider == TypeCollider::bottom && checkFalling &&
      Modules::statusGame == StatusGame::play) {
    HandleOnTerrain();
    if (!isDown) SetReturnRunBasic(false);
    AutoControlLast();
  }
}

void HeroController::OnCollisionExit(const Collision& collision) {
  if (Modules::statusGame != StatusGame::play) return;
  if (collision.gameObject->GetInstanceID() != checkEnterExitCol) return;
  if (mesStartMove || mesStartJump || mesStartBack) return;
  SetRigibodyNormal();
  AddForceHero(7);
  if (isDown || CheckNearGround(5.5f)) return;
  checkFalling = true;
  SetAniFalling();
  ResetTimeFollow();
}

// ---- tutorial ----

void HeroController::SetGuide(int fromStep, const std::string& text, Vector3 arrowAngles,
                              bool hideArrow) {
  if (Modules::gameGuide != "YES" || Modules::stepGuide != fromStep) return;
  Modules::stepGuide = fromStep + 1;
  GameObject* panel = Modules::panelGameGuide.Get();
  if (!panel) return;
  ShowGuideText(*panel, text);
  if (Transform* arrow = panel->transform->Find("ArrowGuide")) {
    if (hideArrow)
      arrow->gameObject->SetActive(false);
    else
      arrow->SetLocalEulerAngles(arrowAngles);
  }
}
