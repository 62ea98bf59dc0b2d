// The bounce-back to the lane the runner came from, after a side hit, a crash or a wall ride.

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

namespace {
// Measured from the runner in all directions, so the list may also hold barriers off the way back;
// RunBackHero sorts those out by their bounds.
constexpr float kBarrierSearchRadius = 15;
}  // namespace

// HandleSideHit calls this before the bounce starts. The list is rebuilt at each call and is not
// refreshed while the runner moves back.
void HeroController::GetCollWhenBack() {
  listCollCheck.clear();
  int barrierLayer = LayerMask::NameToLayer("ZRV-Barrier");
  for (Collider* c : Physics::OverlapSphere(transform->position(), kBarrierSearchRadius))
    if (c->gameObject->layer == barrierLayer) listCollCheck.emplace_back(c);
}

void HeroController::BackHero(float timeMore) {
  RemoveForceHero(true);
  speedBack = numSpeedAct * speedMoveBack * timeMore;
  // The lane change is given up, so the lane the runner left is again the one it heads for.
  numberLaneNew = numberLaneOld;
  // Direction of the way back along x: a runner at x = 2 that came from 0 gets -1.
  sightCheckBack = transform->position().x > oldPointBefore.x ? -1 : 1;
  doneBackHero = false;
  if (Rigidbody* body = Body()) {
    body->isKinematic = false;
    // Without gravity the runner keeps its height while RunBackHero moves it sideways.
    body->useGravity = false;
    body->interpolation = RigidbodyInterpolation::Interpolate;
  }
  mesStartMove = false;
  mesStartBack = true;
}

void HeroController::HandleBackHero(float timeMore) {
  // A crash during a bounce comes through here again; it must not restart the way back.
  if (!doneBackHero) return;
  BackHero(timeMore);
  doneMoveLeftRight = true;
  stopMoveLeftRight = true;
}

void HeroController::RunBackHero() {
  if (Modules::statusGame == StatusGame::flyScene) mesStartBack = false;
  if (!mesStartBack) return;
  // Pushed into a barrier on the way back: that is a crash too. Only a running runner is pushed;
  // after a crash the way back is part of the fall.
  if (Modules::statusGame == StatusGame::play) {
    Vector3 at = transform->position();
    for (const Ref<Collider>& ref : listCollCheck) {
      Collider* c = ref.Get();
      // The list dates from the side hit, so a barrier may have gone or been switched off since.
      if (!c || !c->enabled() || !c->gameObject->activeInHierarchy() || !c->bounds().Contains(at))
        continue;
      // A board is used up instead of a crash, and the bounce goes on in the same frame.
      if (Modules::useSkis) {
        RebornSkis();
      } else {
        ColliderWithBarrier(TypeFalling::backScene);
        mesStartBack = false;
      }
      break;
    }
    if (!mesStartBack) return;
  }
  Vector3 p = transform->position();
  Vector3 target{oldPointBefore.x, p.y, 0};
  transform->SetPosition(Vector3::MoveTowards(p, target, speedBack * Time::deltaTime));
  // With the target at 0 and direction -1, x = 2 gives 2 and moves on; x = 0 gives 0 and ends the
  // bounce.
  if ((target.x - transform->position().x) * sightCheckBack <= 0) SetDoneBackHero();
}

void HeroController::SetDoneBackHero() {
  RemoveSpeedSlow();
  handleJumpSkisWall = 0;
  mesStartBack = false;
  doneBackHero = true;
  // In a flight or the bonus effect, position and body settings are left as they are.
  if (Modules::statusGame == StatusGame::flyScene ||
      Modules::statusGame == StatusGame::bonusEffect || FlightItem())
    return;
  transform->SetPosition({oldPointBefore.x, transform->position().y, 0});
  SetRigibodyNormal();
  if (Modules::statusGame == StatusGame::play && typeAniRun == TypeAniRun::runNormal) {
    if (Random::Range(0, 2) == 0)
      CallAniNew(aniSideRight, TypeAniRun::seeSideRight, false, 1, 0, -1);
    else
      CallAniNew(aniSideLeft, TypeAniRun::seeSideLeft, false, 1, 0, -1);
  }
  AddForceHero(7);
}
