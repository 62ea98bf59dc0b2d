/*
 * Runs the runner's frame and holds the basics its other parts share: clip playback, the table of
 * methods callable by name, restart and menu setup. Update advances the scripted motions in a
 * fixed order and then, while playing, checks that the runner is still inside the play area. The
 * motions talk through pairs of flags, one for a motion under way and one for a motion finished,
 * which ReStart and ResetStatus put back to rest. On menu pages onlyShowMenu is above 0, and both
 * Update and ReStart do nothing.
 */
#include "runner/HeroController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "runner/CameraController.h"
#include "state/Modules.h"
#include "track/ShadowFixed.h"

HeroController* HeroController::Main() {
  GameObject* hero = Modules::mainCharacter.Get();
  return hero ? hero->GetComponent<HeroController>() : nullptr;
}

// ---- lifecycle ----

void HeroController::Start() {
  if (GameObject* c = myCollider.Get()) {
    originScaleY = c->transform->localScale.y;
    originScaleX = c->transform->localScale.x;
    originPointY = c->transform->localPosition.y;
  }
}

// Delayed calls such as Invoke("RemoveSpeedSlow", ...) name their method by string, so a renamed
// method needs its entry here changed too. The table is built once and shared by all runners.
const MethodTable& HeroController::Methods() const {
  static const MethodTable table =
      MethodTable()
          .Add<&HeroController::UpdateFarEnemy>("UpdateFarEnemy")
          .Add<&HeroController::ShowBoxSaveMe>("ShowBoxSaveMe")
          .Add<&HeroController::SetBackObjectFollow>("SetBackObjectFollow")
          .Add<&HeroController::CheckCeintBlock>("CheckCeintBlock")
          .Add<&HeroController::DestroyBalloon>("DestroyBalloon")
          .Add<&HeroController::RemoveSpeedSlow>("RemoveSpeedSlow")
          .Add<&HeroController::ReStart>("ReStart")
          .Add<&HeroController::UpdateXPoint>("UpdateXPoint")
          .Add<&HeroController::AudoHideChallenge>("AudoHideChallenge")
          .Add<&HeroController::RemoveGuide>("RemoveGuide");
  return table;
}

Rigidbody* HeroController::Body() const {
  return GetComponent<Rigidbody>();
}

CameraController* HeroController::Camera() const {
  return CameraController::Main();
}

// Undoes a changed follow time, such as the 0.01 a backward crash into the scenery sets.
void HeroController::ResetTimeFollow() {
  if (CameraController* c = Camera()) c->timeFollow = c->originTimeFollow;
}

// The balloon is not counted here; its flight is known by the flyScene status.
bool HeroController::FlightItem() const {
  return Modules::useJumper || Modules::useRocket || Modules::useCable;
}

const AnimationClipPtr& HeroController::RandomClip(const ClipList& list) const {
  // The result is a reference, so the empty clip must outlive the call. CallAniNew ignores an
  // empty clip.
  static const AnimationClipPtr none;
  if (list.empty()) return none;
  return list[Random::Range(0, static_cast<int>(list.size()))];
}

// ---- frame step ----

void HeroController::Update() {
  if (onlyShowMenu > 0 || Modules::statusGame == StatusGame::stop) return;
  ReturnRunBasic();
  RunMoveHero();
  RunJumpHero();
  RunBackHero();
  RunFlyBalloon();
  // A sleeping body is left out of the physics simulation, so gravity would not bring the runner
  // down.
  if (Rigidbody* body = Body(); body && body->IsSleeping()) body->WakeUp();
  // Checked after the motions, since a crash in RunBackHero can end the run within this frame.
  if (Modules::statusGame != StatusGame::play) return;
  Vector3 p = transform->position();
  if (p.y < -50 || p.x > 10 || p.x < -10) LeavePlayArea();
}

void HeroController::LeavePlayArea() {
  // The run ends with no save-me offer, but looks and sounds like a crash.
  Modules::startViewOnline = false;
  // With the status off play, Update does not come back here in the next frame.
  Modules::statusGame = StatusGame::over;
  Modules::causeEndRun = "leftPlayArea";
  // Drops the delayed calls still waiting, such as the pursuer's step back and the repeated
  // ceiling check.
  CancelInvoke();
  // Held where it is: the camera stops here rather than follow the runner under the world.
  RemoveForceHero(true);
  if (Rigidbody* body = Body()) body->useGravity = false;
  if (CameraController* c = Camera()) c->allowFollow = false;
  statusHero = StatusHero::fallA;
  Modules::PlayAudioClipFree(Modules::audioColliderDie, false);
  CallAniNew(aniDieFront, TypeAniRun::dieFront, false, 1, 0, -1);
  Modules::HandleGameOver();
}

// ---- clips ----

void HeroController::CallAniNew(const AnimationClipPtr& aniClip, TypeAniRun typeAni, bool loopAni,
                                float speedMore, float speedAdd, float maxSpeed) {
  Animation* player = aniHero.Get();
  // Without a player or clip, mesAniRunNow also keeps its old value.
  if (!player || !aniClip) return;
  mesAniRunNow = typeAni;
  float speed = numSpeedAni * speedMore + speedAdd;
  // A maxSpeed of -1 means no cap. With numSpeedAni 3, speedMore 1 and speedAdd 0.5 the speed is
  // 3.5; a cap of 3.2 brings it to 3.2.
  if (maxSpeed != -1 && speed > maxSpeed) speed = maxSpeed;
  AnimationState* state = player->GetState(aniClip->name);
  if (!state) state = player->AddClip(aniClip);
  state->speed = speed;
  // Rewinds, so that a clip already playing starts over.
  state->SetTime(0);
  state->wrapMode = loopAni ? WrapMode::Loop : WrapMode::Once;
  player->Play(aniClip->name);
}

// Takes speedAni as it is, without numSpeedAni, and leaves mesAniRunNow alone. Returns the seconds
// one pass takes: a 2 second clip at speed 0.5 gives 4. The result is 0 if nothing was played or
// the speed is not positive.
float HeroController::CallAniMenu(const AnimationClipPtr& aniClip, float speedAni, bool loopAni) {
  Animation* player = aniHero.Get();
  if (!player || !aniClip) return 0;
  AnimationState* state = player->GetState(aniClip->name);
  if (!state) state = player->AddClip(aniClip);
  state->speed = speedAni;
  state->SetTime(0);
  state->wrapMode = loopAni ? WrapMode::Loop : WrapMode::Once;
  player->Play(aniClip->name);
  return speedAni > 0 ? aniClip->length / speedAni : 0;
}

// ---- restart and display ----

void HeroController::ReStart() {
  if (onlyShowMenu > 0) return;
  PrepareWornItems();
  ResetTimeFollow();
  mesStartMove = mesStartJump = mesStartBack = false;
  doneMoveLeftRight = doneJumpHero = doneBackHero = true;
  ResetDown(false, false);
  numberLaneNew = numberLaneOld = 0;
  handleJumpSkisWall = 0;
  addMoreMove = 0;
  Vector3 p = transform->position();
  transform->SetPosition({0, p.y, 0});
  // Read after the move to the middle, so a later bounce-back does not aim at a lane of the
  // previous run.
  oldPointBefore = transform->position();
  overBonusRoad = false;
  checkFalling = false;
  AddForceHero(7);
  typeAniRun = TypeAniRun::runNormal;
  statusHero = StatusHero::run;
  CallAniNew(aniRunNormal, TypeAniRun::runNormal, true, 1, Modules::moreSpeedAni,
             Modules::maxSpeedAni);
  // Must come before the two calls below, or it would cancel them as well. It also drops a save-me
  // offer still pending from a crash.
  CancelInvoke();
  Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
  InvokeRepeating("CheckCeintBlock", 0.5f, 0.5f);
}

void HeroController::SetupShowMenu(int indexValue) {
  onlyShowMenu = indexValue;
  // 0 leaves a playing runner whole; 1 removes body and collider; 2 and above remove the shadow as
  // well.
  if (indexValue < 1) return;
  if (Rigidbody* body = Body()) Destroy(body);
  if (GameObject* c = myCollider.Get()) Destroy(c);
  if (indexValue >= 2)
    if (auto* shadow = GetComponent<ShadowFixed>()) Destroy(shadow);
}

// Only the flags change: position, lane and body settings stay as the interrupted motion left
// them.
void HeroController::ResetStatus() {
  mesStartMove = mesStartJump = mesStartBack = false;
  doneMoveLeftRight = doneJumpHero = doneBackHero = true;
}

void HeroController::RemoveSpeedSlow() {
  // Lifts a slow-down only: 0.5 becomes 1, while a boost of 1.5 stays.
  if (Modules::speedAddMoreUse < 1) Modules::speedAddMoreUse = 1;
}
