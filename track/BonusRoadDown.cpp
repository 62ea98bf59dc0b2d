/*
 * Runs a floor piece through a chain of timed phases: dip, rise, random wait, drop. A landing by
 * the runner starts it, Update moves the piece for whichever phase flag is set, and the delayed
 * StartTrap call links the rise to the drop. statusRun stays set until OnEnable, so a piece runs
 * once per enabling.
 */
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "track/BarrierInformation.h"

const MethodTable& BonusRoadDown::Methods() const {
  static const MethodTable table = MethodTable().Add<&BonusRoadDown::StartTrap>("StartTrap");
  return table;
}

void BonusRoadDown::OnEnable() {
  statusRun = false;
  // A wait still pending from the last laying would otherwise drop the piece that has just been
  // put back.
  CancelInvoke("StartTrap");
  runStart = runEnd = runTrap = 0;
  startRunStart = startRunEnd = startRunTrap = false;
  if (GameObject* moved = parentTran.Get(); moved && moved_)
    moved->transform->localPosition = placeBefore_;
  moved_ = false;
}

void BonusRoadDown::OnCollisionEnter(const Collision& collision) {
  if (statusRun) return;
  static const int heroLayer = LayerMask::NameToLayer("ZRV-Hero");
  // A failed roll leaves statusRun false, so a later contact may roll again.
  if (Random::Range(0, 100) >= percentPlay || collision.gameObject->layer != heroLayer) return;
  runStart = 0;
  statusRun = true;
  startRunStart = true;
  if (GameObject* moved = parentTran.Get()) {
    placeBefore_ = moved->transform->localPosition;
    moved_ = true;
  }
}

void BonusRoadDown::MoveDown(float distance) {
  GameObject* moved = parentTran.Get();
  if (!moved) return;
  Vector3 p = moved->transform->position();
  p.y -= distance;
  moved->transform->SetPosition(p);
}

void BonusRoadDown::Update() {
  float dt = Time::deltaTime;
  if (startRunStart) {
    if (runStart < timeDownStart) {
      MoveDown(speedDownStart * dt);
      runStart += dt;
    } else {
      startRunStart = false;
      runEnd = 0;
      startRunEnd = true;
    }
  } else if (startRunEnd) {
    if (runEnd < timeDownEnd) {
      // With the default values the dip is 16 x 0.2 = 3.2 units and the rise 8 x 0.4 = 3.2, so the
      // piece ends about where it began.
      MoveDown(-speedDownEnd * dt);
      runEnd += dt;
    } else {
      startRunEnd = false;
      // No phase flag is set during the wait, so Update leaves the piece still.
      Invoke("StartTrap", Random::Range(timeFall.x, timeFall.y));
    }
  } else if (startRunTrap) {
    if (runTrap < timeDownTrap) {
      MoveDown(speedDownTrap * dt);
      runTrap += dt;
    } else {
      startRunTrap = false;
    }
  }
}

void BonusRoadDown::StartTrap() {
  runTrap = 0;
  startRunTrap = true;
}
