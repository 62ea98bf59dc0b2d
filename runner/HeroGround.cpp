// The runner against the ground: pushes down, falling, probing the ground and the ceiling, and
// the return to the running clip after every action.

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
  // Any speed left from a jump or an earlier push is zeroed first, so repeated calls do not add up
  // to a faster fall.
  RemoveForceHero(false);
  Rigidbody* body = Body();
  if (!body) return;
  // A positive value pushes down, scaled by the game speed and the runner's own factor: a value of
  // 7 at speedGame 2 and numSpeedAct 1 gives 14 downward.
  body->AddForce({0, -value * Modules::speedGame * numSpeedAct, 0}, ForceMode::VelocityChange);
  body->WakeUp();
}

// Stops the body's linear and angular motion. JumpHero passes true because it goes on to move the
// transform itself; AddForceHero passes false because a push follows at once.
void HeroController::RemoveForceHero(bool sleep) {
  Rigidbody* body = Body();
  if (!body) return;
  body->SetVelocity({});
  body->SetAngularVelocity({});
  if (sleep) body->Sleep();
}

// Hands the body back to physics, undoing what JumpHero switches for the climb. It has to come
// before AddForceHero, since a kinematic body does not answer to forces.
void HeroController::SetRigibodyNormal() {
  Rigidbody* body = Body();
  if (!body) return;
  body->isKinematic = false;
  body->useGravity = true;
  body->interpolation = RigidbodyInterpolation::Interpolate;
}

// ---- falling ----

bool HeroController::SetFallingAfterAction(bool addFore, bool checkDown) {
  // Returns true only when the falling clip was started here, which tells SetReturnRunBasic not to
  // replace it. An unfinished jump is left alone, because RunJumpHero still drives the height.
  if (Modules::statusGame == StatusGame::flyScene ||
      Modules::statusGame == StatusGame::bonusEffect || FlightItem() || !doneJumpHero)
    return false;
  SetRigibodyNormal();
  if (addFore) AddForceHero(7);
  if (!checkDown) return false;
  // The push above has been made by now, so a short drop still presses the runner down; only the
  // clip and the falling state depend on this probe.
  if (CheckNearGround(5.5f) || isDown) return false;
  checkFalling = true;
  SetAniFalling();
  return true;
}

// Measures from the ray point to the first thing below. From y 8 with heightCheck 5.5, ground at 3
// is near (5) and ground at 2 is not (6).
bool HeroController::CheckNearGround(float heightCheck) {
  Vector3 from = pointCheckRay ? pointCheckRay->transform->position() : transform->position();
  RaycastHit hit;
  if (!Physics::Raycast(from, Vector3::down(), hit)) return true;  // nothing below counts as near
  GameObject* other = hit.collider->gameObject;
  // A bonus road overrides the distance: it counts as near until its startRunTrap is set, and as
  // not near from then on.
  if (auto* floor = other->GetComponentInParent<BonusRoadDown>()) return !floor->startRunTrap;
  return std::fabs(hit.point.y - from.y) <= heightCheck;
}

// Only the four ground families have a falling clip here. Other families keep their current clip,
// though the status still becomes fall.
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

// Closes a jump or fall: doneJumpHero lets MoveUp accept a new jump, and clearing mesStartJump
// stops RunJumpHero from lifting the runner again.
void HeroController::HandleOnTerrain() {
  doneJumpHero = true;
  checkFalling = false;
  statusHero = StatusHero::run;
  mesStartJump = false;
  oldPointBefore = {numberLaneOld * moveLeftRight, transform->position().y, 0};
  ResetTimeFollow();
}

// Looks for ground along the centre line at x 0, not under the runner's own lane. It gives 0 when
// a ray hits nothing or after six hits that are not ground.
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
    // Restarting just under the surface keeps the next ray from hitting it again: a barrier hit at
    // 4 continues from 3.9.
    from = {0, hit.point.y - 0.1f, 0};
  }
  return 0;
}

// ---- ceiling ----

void HeroController::CheckCeintBlock() {
  // A hit on the default layer changes nothing, so the permission set by an earlier call stands.
  if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES" || Modules::useBonus)
    return;
  Vector3 from = pointCheckRay ? pointCheckRay->transform->position() : transform->position();
  RaycastHit hit;
  if (!Physics::Raycast(from, Vector3::up(), hit)) {
    Modules::SetAllowHoverbike(true);
    return;
  }
  // High footbridges stand on the default layer: they do not stop a head start.
  if (hit.collider->gameObject->layer != LayerMask::NameToLayer("Default"))
    Modules::SetAllowHoverbike(false);
}

// ---- return to running ----

void HeroController::ReturnRunBasic() {
  // A missing Animation counts as a finished clip, so the state changes below still happen without
  // one.
  Animation* player = aniHero.Get();
  bool clipPlaying = player && player->isPlaying();
  if (Modules::statusGame == StatusGame::flyScene && !clipPlaying) {
    // The balloon: lift-off ends in the climb, the touch-down in running again.
    if (mesAniRunNow == TypeAniRun::balloonDown) {
      // The status is still flyScene during this call, so its AutoControlLast returns at once and
      // no queued swipe runs at touch-down.
      SetReturnRunBasic(true);
      Modules::statusGame = StatusGame::play;
    } else if (mesAniRunNow == TypeAniRun::balloonUp) {
      CallAniNew(aniDriver, TypeAniRun::balloonDriver, true, 1, 0, Modules::maxSpeedAni);
      FlyBalloon();
    }
  }
  if (Modules::statusGame == StatusGame::over && statusHero == StatusHero::fallB && !clipPlaying)
    ShowPanelCrack();
  if (Modules::statusGame == StatusGame::play && !IsRunClip(mesAniRunNow) && !clipPlaying)
    SetReturnRunBasic(true);
}

void HeroController::SetReturnRunBasic(bool autoReturn) {
  // True means the roll ended over a drop and the falling clip has begun; a run clip must not
  // cover it.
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
  PlayRunClip(typeAniRun);
  // Back on the board after a flight: the board hidden for it shows again.
  if (typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet)
    if (GameObject* board = skisHide.Get()) board->SetActive(true);
  // Set before AutoControlLast, because a queued jump started there sets the status to jump, which
  // must not be overwritten.
  statusHero = StatusHero::run;
  AutoControlLast();
}

// ---- tutorial ----

void HeroController::SetGuide(int fromStep, std::string_view text, Vector3 arrowAngles,
                              bool hideArrow) {
  // Each step answers to its own swipe only, so repeated or early swipes do not advance the
  // tutorial. The step counts on even when there is no panel.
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
