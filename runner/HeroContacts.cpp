// The runner's contacts: each collision of its body is classified as a landing, a side hit, a
// front hit or a slowing obstacle, and answered; leaving a surface starts a fall.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "track/BarrierInformation.h"

namespace {
// How long a slowing heap holds the runner up.
constexpr float kSlowStumble = 0.5f;
}  // namespace

// ---- classification ----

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

// ---- contact begins ----

void HeroController::OnCollisionEnter(const Collision& collision) {
  GameObject& obstacle = *collision.gameObject;
  int id = obstacle.GetInstanceID();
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
  const BarrierInformation* barrier = obstacle.GetComponent<BarrierInformation>();
  switch (typeCollider) {
    case TypeCollider::bottom:
      HandleLanding(obstacle);
      break;
    case TypeCollider::left:
    case TypeCollider::right:
      HandleSideHit(typeCollider == TypeCollider::left, barrier && barrier->supportSkis);
      break;
    case TypeCollider::front:
      HandleFrontHit(barrier);
      break;
    case TypeCollider::slower:
      ColliderObjectSlowSpeed();
      // No bounce-back or lane change follows to end the slow-down, and a runner still running
      // never returns to running: without an end of its own the track would stand for good.
      if (Modules::statusGame == StatusGame::play && Modules::speedAddMoreUse < 1)
        Invoke("RemoveSpeedSlow", kSlowStumble);
      break;
    case TypeCollider::top:
      break;
  }
}

void HeroController::HandleLanding(GameObject& obstacle) {
  if (!checkFalling) return;
  if (Modules::statusGame == StatusGame::play) {
    HandleOnTerrain();
    if (!isDown) SetReturnRunBasic(false);
    AutoControlLast();
    return;
  }
  // A balloon ride ends on the ground it comes down on; the balloon stays behind on the track.
  if (Modules::statusGame != StatusGame::flyScene || mesAniRunNow != TypeAniRun::balloonDriver)
    return;
  HandleOnTerrain();
  CallAniNew(aniMoveDown, TypeAniRun::balloonDown, false, 1, 0, -1);
  if (GameObject* balloon = myHotAirBalloon.Get())
    balloon->transform->SetParent(obstacle.transform);
  Invoke("DestroyBalloon", 3);
}

void HeroController::HandleSideHit(bool left, bool supportSkis) {
  if (!doneBackHero) {
    // A contact on the side the runner bounces away from is what it met, such as the next piece
    // of an edge wall where two segments join; only what it is pushed toward is a crash.
    if (left ? sightCheckBack > 0 : sightCheckBack < 0) return;
    // Pushed back into a barrier while already bouncing back.
    if (Modules::useSkis)
      RebornSkis();
    else
      ColliderWithBarrier(TypeFalling::backScene);
    return;
  }
  if (handleJumpSkisWall != 0) return;
  if (supportSkis && Modules::useSkis) {
    StartWallRide(left);
    return;
  }
  ColliderObjectSlowSpeed();
  GetCollWhenBack();
  HandleBackHero(1);
}

void HeroController::StartWallRide(bool left) {
  JumpHero();
  handleJumpSkisWall = left ? 1 : 2;
  if (left)
    CallAniNew(Modules::useMagnet ? aniLeftSkisWallMagnet : aniLeftSkisWall,
               Modules::useMagnet ? TypeAniRun::wallLeftSkisMagnet : TypeAniRun::wallLeftSkis,
               false, 1, 0, -1);
  else
    CallAniNew(Modules::useMagnet ? aniRightSkisWallMagnet : aniRightSkisWall,
               Modules::useMagnet ? TypeAniRun::wallRightSkisMagnet : TypeAniRun::wallRightSkis,
               false, 1, 0, -1);
  PlayBoardSparks(left);
  // The side move freezes where it is; the apex of the ride's jump bounces the runner back.
  doneMoveLeftRight = true;
  stopMoveLeftRight = true;
}

void HeroController::HandleFrontHit(const BarrierInformation* barrier) {
  if (Modules::useSkis) {
    RebornSkis();
    return;
  }
  // Something without a barrier record (the ground's edge, a pickup's body) is no crash.
  if (!barrier) return;
  Modules::PlayAudioClipFree(Modules::audioColliderDie, false);
  ColliderWithBarrier(barrier->typeFalling);
}

void HeroController::HitEdgeWall() {
  // The move would settle beyond the edge lane: the wall there is met even if no contact was
  // reported in time, and the move never counts as reaching a lane outside the track.
  if (Modules::statusGame != StatusGame::play) return;
  typeCollider = sightCheckMove < 0 ? TypeCollider::left : TypeCollider::right;
  HandleSideHit(sightCheckMove < 0, true);  // the edge walls carry a board
}

// ---- contact ends ----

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
