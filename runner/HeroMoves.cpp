// The runner's three swipe actions and the roll: side moves, jumps with their apex holds, rolls.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "runner/CameraController.h"
#include "runner/ClearWay.h"
#include "runner/HeroController.h"
#include "runner/PanelShowUseItem.h"
#include "state/Modules.h"

// ---- side moves ----

void HeroController::MoveLeft(bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  // A swipe made during a side move or a move back is kept for AutoControlLast. There is one slot,
  // so a later swipe replaces an earlier one.
  if (!doneBackHero || !doneMoveLeftRight) {
    if (checkMoreMove) addMoreMove = 1;
    return;
  }
  // No lane clamp: beyond the edge lane the wall at the track's edge stops the move.
  if (numberLaneOld < 0 && (Modules::gameGuide == "YES" || Modules::useBonus ||
                            Modules::useJumper || Modules::useRocket || Modules::useCable))
    return;
  // Placed after the checks, so a refused swipe does not advance the tutorial.
  SetGuide(0, "playSwipeRight", {0, 0, 180});
  Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
  MoveHero(true);
  PlaySideClip(true);
}

void HeroController::MoveRight(bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  if (!doneBackHero || !doneMoveLeftRight) {
    if (checkMoreMove) addMoreMove = 2;
    return;
  }
  // Lanes are -1, 0 and 1. From lane 1 a plain run may still head for lane 2 and hit the wall, but
  // the tutorial, a bonus or a flight refuses the swipe here without queueing it.
  if (numberLaneOld >= 1 && (Modules::gameGuide == "YES" || Modules::useBonus ||
                             Modules::useJumper || Modules::useRocket || Modules::useCable))
    return;
  SetGuide(1, "playSwipeUp", {0, 0, 270});
  Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
  MoveHero(false);
  PlaySideClip(false);
}

void HeroController::PlaySideClip(bool left) {
  // In a flight the side clip plays although the jump is unfinished; in a fall it does not play,
  // and the move itself goes on without it.
  if (!(doneJumpHero || FlightItem()) || checkFalling) return;
  // Families 2..9 have a side clip each; a jump clip keeps playing in a normal jump.
  int family = static_cast<int>(typeAniRun) - static_cast<int>(TypeAniRun::runNormal);
  // The jumper family has index 8 and no side clip, so it leaves here.
  if (family < 0 || family > 7) return;
  // Entries follow the order of the run families. The side-move types must keep that order too,
  // since the same index offsets them: runSkis, index 2, plays the type two above the first.
  const AnimationClipPtr* clips[8] = {left ? &aniLeftNormal : &aniRightNormal,
                                      left ? &aniLeftMagnet : &aniRightMagnet,
                                      left ? &aniLeftSkis : &aniRightSkis,
                                      left ? &aniLeftSkisMagnet : &aniRightSkisMagnet,
                                      left ? &aniLeftRocket : &aniRightRocket,
                                      left ? &aniLeftRocketMagnet : &aniRightRocketMagnet,
                                      &RandomClip(left ? aniLeftCable : aniRightCable),
                                      &RandomClip(left ? aniLeftCableMagnet : aniRightCableMagnet)};
  TypeAniRun first = left ? TypeAniRun::moveNormalLeft : TypeAniRun::moveNormalRight;
  CallAniNew(*clips[family], Offset(first, family), false, 0.75f, 0, -1);
}

void HeroController::MoveHero(bool left) {
  // On a wall ride, 1 refuses a swipe to the left and 2 one to the right. The opposite swipe
  // carries on as a normal side move.
  if (handleJumpSkisWall != 0) {
    numberLaneNew = numberLaneOld;
    if ((left && handleJumpSkisWall == 1) || (!left && handleJumpSkisWall == 2)) return;
  }
  ResetDown(false, false);
  speedMove = numSpeedAct * speedMoveLeftRight;
  ResetTimeFollow();
  oldPointBefore = {numberLaneOld * moveLeftRight, transform->position().y, 0};
  doneMoveLeftRight = false;
  numberLaneNew = numberLaneOld + (left ? -1 : 1);
  // The direction as a sign, which RunMoveHero uses to tell when the target has been reached.
  sightCheckMove = numberLaneNew < numberLaneOld ? -1 : 1;
  stopMoveLeftRight = false;
  mesStartMove = true;
  // Empties the queue, or a swipe replayed by AutoControlLast would start again at the end of its
  // own move.
  addMoreMove = 0;
}

void HeroController::RunMoveHero() {
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect)
    mesStartMove = false;
  if (!mesStartMove || stopMoveLeftRight) return;
  Vector3 p = transform->position();
  // The current height is kept, so a side move and a jump can run at the same time.
  Vector3 target{numberLaneNew * moveLeftRight, p.y, 0};
  transform->SetPosition(Vector3::MoveTowards(p, target, speedMove * Time::deltaTime));
  // The sign makes one test serve both directions. Moving left to x -3, being at -2 gives (-3 + 2)
  // * -1 = 1, still on the way; at -3 it gives 0, arrived.
  if ((target.x - transform->position().x) * sightCheckMove > 0) return;
  // A target of -2 or 2 lies outside the three lanes, so arriving there is a hit on the wall, not
  // a finished move.
  if (numberLaneNew < -1 || numberLaneNew > 1)
    HitEdgeWall();
  else
    SetDoneMoveLeftRight();
}

void HeroController::SetDoneMoveLeftRight() {
  handleJumpSkisWall = 0;
  RemoveSpeedSlow();
  mesStartMove = false;
  doneMoveLeftRight = true;
  transform->SetPosition({numberLaneNew * moveLeftRight, transform->position().y, 0});
  // The lane and doneMoveLeftRight must be up to date before AutoControlLast: it tests the lane
  // for the edge, and an unfinished move would only queue the swipe again.
  numberLaneOld = numberLaneNew;
  oldPointBefore = transform->position();
  // The new lane may have no ground at this height, so falling is checked here. In the middle of a
  // jump the call does nothing.
  SetFallingAfterAction(true, true);
  AutoControlLast();
}

// Replays the queued swipe with true, so one that still cannot run goes back into the queue.
void HeroController::AutoControlLast() {
  if (Modules::statusGame != StatusGame::play) return;
  switch (addMoreMove) {
    // Never outward from an edge lane (or beyond one): the wall is there.
    case 1:
      if (numberLaneOld > -1) MoveLeft(true);
      break;
    case 2:
      if (numberLaneOld < 1) MoveRight(true);
      break;
    case 3:
      MoveUp(true);
      break;
    case 4:
      MoveDown(true);
      break;
    default:
      break;
  }
}

// ---- jumps ----

void HeroController::MoveUp(bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  // A jump clip that is still current refuses a new jump even after landing; the swipe is then
  // queued as 3.
  bool allowed = !IsJumpClip(mesAniRunNow) && !FlightItem();
  if (!doneBackHero || !doneJumpHero || !allowed) {
    if (checkMoreMove) addMoreMove = 3;
    return;
  }
  SetGuide(2, "playSwipeDown", {0, 0, 90});
  Modules::PlayAudioClipFree(Modules::audioSwipeUp, false);
  JumpHero();
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      // Without a board the power clip loops, so it lasts through an apex hold of whatever length.
      // The board's power clips play once.
      if (Modules::usePower)
        CallAniNew(RandomClip(aniJumpPower), TypeAniRun::jumpPower, true, 2, 0, -1);
      else
        CallAniNew(RandomClip(aniJumpNormal), TypeAniRun::jumpNormal, false, 1.75f, 0, -1);
      break;
    case TypeAniRun::runMagnet:
      if (Modules::usePower)
        CallAniNew(RandomClip(aniJumpMagnetPower), TypeAniRun::jumpMagnetPower, true, 2, 0, -1);
      else
        CallAniNew(RandomClip(aniJumpMagnet), TypeAniRun::jumpMagnet, false, 1.75f, 0, -1);
      break;
    case TypeAniRun::runSkis:
      if (Modules::usePower)
        CallAniNew(RandomClip(aniJumpSkisPower), TypeAniRun::jumpSkisPower, false, 1.75f, 0, -1);
      else
        CallAniNew(RandomClip(aniJumpSkis), TypeAniRun::jumpSkis, false, 1.75f, 0, -1);
      break;
    case TypeAniRun::runSkisMagnet:
      if (Modules::usePower)
        CallAniNew(RandomClip(aniJumpSkisMagnetPower), TypeAniRun::jumpSkisMagnetPower, false,
                   1.75f, 0, -1);
      else
        CallAniNew(RandomClip(aniJumpSkisMagnet), TypeAniRun::jumpSkisMagnet, false, 1.75f, 0, -1);
      break;
    default:
      break;
  }
  statusHero = StatusHero::jump;
}

void HeroController::JumpHero() {
  // RunJumpHero moves the transform directly, so the body's own motion is stopped first.
  RemoveForceHero(true);
  // Must come before the body is set up below: ending a roll can call SetRigibodyNormal, which
  // turns gravity and interpolation back on.
  ResetDown(false, false);
  checkFalling = false;
  float y = transform->position().y;
  // During a side move, a jump or a move back, the start point recorded earlier is kept.
  if (doneMoveLeftRight && doneJumpHero && doneBackHero)
    oldPointBefore = {numberLaneOld * moveLeftRight, y, 0};
  Rigidbody* body = Body();
  if (body) body->isKinematic = false;
  speedJump = numSpeedAct * speedJumpNormal;
  countTimeFallNormal = 0;
  timeLerpJump = 1;
  // Values for a plain jump, which the branches below may replace. This height is counted from the
  // runner: from y 10, a jumpNormalHeight of 4 peaks at 14.
  maxHeightJump = y + jumpNormalHeight;
  // Flight heights are absolute, unlike those of plain and power jumps: a flight height of 40
  // peaks at 40 wherever it starts.
  auto flight = [&](float factor, float height, float lerp) {
    speedJump = numSpeedAct * factor;
    if (body) body->isKinematic = true;
    maxHeightJump = height;
    timeLerpJump = lerp;
  };
  // The first match wins, so a flight item takes precedence over power, and a bonus over both.
  if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
    flight(speedJumpBonus, jumpBonusHeight, 0.02f);
    Modules::startBonusRoad = false;
  } else if (Modules::useJumper) {
    flight(speedJumpJumper, jumpJumperHeight, 0.03f);
    countTimeFallJumper = 0;
    Modules::PlayAudioClipFree(Modules::audioTrapoline, false);
  } else if (Modules::useRocket) {
    flight(speedJumpRocket, jumpRocketHeight, 0.02f);
    Modules::PlayAudioClipFree(Modules::audioRocket, false);
  } else if (Modules::useCable) {
    flight(speedJumpCable, jumpCableHeight, 0.02f);
    Modules::PlayAudioClipFree(Modules::audioCable, false);
  } else if (Modules::usePower) {
    // A low ceiling above turns a power jump into a plain one.
    RaycastHit hit;
    Vector3 from = pointCheckRay ? pointCheckRay->transform->position() : transform->position();
    // From y 0 with jumpPowerHeight 10, a ceiling at 13 is low and one at 14 is not. Nothing above
    // also means not low.
    bool lowCeiling =
        Physics::Raycast(from, Vector3::up(), hit) && hit.point.y <= y + jumpPowerHeight + 3.6f;
    if (!lowCeiling) {
      speedJump = numSpeedAct * speedJumpPower;
      maxHeightJump = y + jumpPowerHeight;
    }
    // Restarted for a lowered jump too, since SetFallJumpHero looks at usePower alone and holds
    // either jump at its apex.
    countTimeFallPower = 0;
  }
  doneJumpHero = false;
  if (body) {
    // Gravity and interpolation would work against the position RunJumpHero writes during the
    // climb; SetRigibodyNormal restores both for the fall.
    body->useGravity = false;
    body->interpolation = RigidbodyInterpolation::None;
  }
  timeBeginJump = 1;
  addMoreMove = 0;
  mesStartJump = true;
  // In a flight the camera's follow time depends on height: 0.02 at y 50 gives 1. A ground jump
  // uses timeLerpJump as it is.
  if (CameraController* c = Camera())
    c->timeFollow = FlightItem() ? timeLerpJump * y : timeLerpJump;
}

void HeroController::RunJumpHero() {
  if (Modules::statusGame == StatusGame::flyScene) mesStartJump = false;
  if (!mesStartJump) return;
  // The divisor rises from 1 to 1.5 over 50 calls, so the climb slows to two thirds: a speedJump
  // of 30 ends at 20.
  timeBeginJump = std::min(timeBeginJump + 0.01f, 1.5f);  // per frame, not per second
  Vector3 p = transform->position();
  Vector3 target{p.x, maxHeightJump, 0};
  transform->SetPosition(
      Vector3::MoveTowards(p, target, speedJump / timeBeginJump * Time::deltaTime));
  float y = transform->position().y;
  // Stays true on each call at the apex, so SetFallJumpHero is called again and again until it
  // clears mesStartJump. Its hold timers rely on that.
  if (target.y - y <= 0) {
    SetFallJumpHero();
    return;
  }
  float ceiling = Modules::useJumper   ? jumpJumperHeight
                  : Modules::useRocket ? jumpRocketHeight
                  : Modules::useCable  ? jumpCableHeight
                                       : 0;
  if (FlightItem() && y < ceiling) {
    if (CameraController* c = Camera()) c->timeFollow = timeLerpJump * y;
    PlayCameraPitchDown();
  }
}

// Decides at the apex whether to hang on or fall. The early returns for flights, bonuses and holds
// leave mesStartJump set, which keeps the runner up until the next call.
void HeroController::SetFallJumpHero() {
  if (handleJumpSkisWall != 0) {
    // A wall ride ends at its apex: back to the lane it came from, at half speed.
    handleJumpSkisWall = 0;
    GetCollWhenBack();
    HandleBackHero(0.5f);
    return;
  }
  RemoveSpeedSlow();
  // A jetpack or hoverbike flight lasts as long as its timer panel is shown.
  if (PanelShowUseItem::IsShown(TypeItems::jetpack) ||
      PanelShowUseItem::IsShown(TypeItems::hoverbike))
    return;
  if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) return;
  // When this hold runs out, control goes on to the normal one, so the two add up: 2 seconds of
  // timeFallJumper and 0.1 of timeFallNormal hold for about 2.1.
  if (Modules::useJumper) {
    if (countTimeFallJumper < timeFallJumper) {
      countTimeFallJumper += Time::deltaTime;
      return;
    }
  } else if (Modules::usePower) {
    if (countTimeFallPower < timeFallPower) {
      countTimeFallPower += Time::deltaTime;
      return;
    }
  }
  if (countTimeFallNormal < timeFallNormal) {
    countTimeFallNormal += Time::deltaTime;
    return;
  }
  // The climb must stop before the push, or RunJumpHero would go on setting the height against the
  // fall.
  mesStartJump = false;
  checkFalling = true;
  SetRigibodyNormal();
  oldPointBefore = {numberLaneOld * moveLeftRight, transform->position().y, 0};
  AddForceHero(7);
  EndFlightAtTheFall();
}

void HeroController::EndFlightAtTheFall() {
  // One flight ends per fall, tested in the same order as in JumpHero. A plain or power jump
  // leaves through the last branch, with camera and landing untouched.
  if (Modules::useJumper)
    RemoveJumperItem(true);
  else if (Modules::useRocket)
    RemoveRocketItem(true);
  else if (Modules::useCable)
    RemoveCableItem(true);
  else
    return;
  ResetTimeFollow();  // the flight's long lag ends with it
  // The fall comes down among whatever the track brought meanwhile, unseen from the sky; its
  // landing is kept clear as a run's start is.
  ClearLanding();
}

// ---- roll ----

void HeroController::MoveDown(bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  // Unlike MoveUp, this does not ask for doneJumpHero, so a roll can cut a jump short.
  if (!doneBackHero || isDown || FlightItem()) {
    if (checkMoreMove) addMoreMove = 4;
    return;
  }
  SetGuide(3, "playUseHoverboard", {}, true);
  Modules::PlayAudioClipFree(Modules::audioSwipeDown, false);
  SetRigibodyNormal();
  // Nearly three times the push of an ordinary fall, which brings a jumping runner down quickly.
  AddForceHero(20);
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      CallAniNew(RandomClip(aniDownNormal), TypeAniRun::downNormal, false, 1, 0, -1);
      break;
    case TypeAniRun::runMagnet:
      CallAniNew(RandomClip(aniDownMagnet), TypeAniRun::downMagnet, false, 1, 0, -1);
      break;
    case TypeAniRun::runSkis:
      CallAniNew(RandomClip(aniDownSkis), TypeAniRun::downSkis, false, 1, 0, -1);
      break;
    case TypeAniRun::runSkisMagnet:
      CallAniNew(RandomClip(aniDownSkisMagnet), TypeAniRun::downSkisMagnet, false, 1, 0, -1);
      break;
    default:
      break;
  }
  if (GameObject* c = myCollider.Get()) {
    // Scale and centre are halved together so the feet stay in place: a body 2 high centred at 1
    // spans 0 to 2, and becomes 1 high centred at 0.5, spanning 0 to 1.
    c->transform->localScale.y = originScaleY * 0.5f;
    c->transform->localPosition.y = originPointY * 0.5f;
  }
  isDown = true;
  // Cancels a running climb. The jump counts as done although the runner may still be in the air.
  mesStartJump = false;
  doneJumpHero = true;
  addMoreMove = 0;
  if (handleJumpSkisWall != 0) {
    // A roll off a wall ride: straight back to the lane it came from.
    GetCollWhenBack();
    HandleBackHero(1);
  }
}

// Returns true only when ending the roll started a fall. Callers that begin another action at once
// pass false twice, which skips the push and the ground probe.
bool HeroController::ResetDown(bool addFore, bool checkDown) {
  // Without a roll nothing is touched, so callers need not check first, and a wall ride in
  // progress keeps its handleJumpSkisWall.
  if (!isDown) return false;
  handleJumpSkisWall = 0;
  RemoveSpeedSlow();
  isDown = false;
  if (GameObject* c = myCollider.Get()) {
    c->transform->localScale.y = originScaleY;
    c->transform->localPosition.y = originPointY;
  }
  return SetFallingAfterAction(addFore, checkDown);
}
