/*
 * Makes a figure repeat the runner's movements after a delay. FixedUpdate queues the runner's
 * position and posture and turns the oldest entry into a target and a clip to play; Update eases
 * the figure toward that target and changes clips. Sideways place and height come from the queue,
 * while z changes only through the near and far moves. ReStart has to come before a run, because
 * it finds the runner, empties the queues and measures the offset between the two.
 */
#include "track/EnemyController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "state/Modules.h"
#include "track/ShadowFixed.h"
#include "track/TrackSeams.h"

namespace {
Ref<EnemyController>& Live() {
  static Ref<EnemyController> live;
  return live;
}
}  // namespace

EnemyController* EnemyController::Main() {
  return Live().Get();
}

// ---- lifecycle ----

void EnemyController::Awake() {
  Live() = this;
}

void EnemyController::Start() {
  // Unless whoever created it has already chosen a clip (the menu's idle, or a run begun at once).
  Animation* player = aniEnemy.Get();
  if (player && !player->isPlaying()) CallAniNew(aniIdleStart, StatusHero::idle, true, 1, 0, -1);
}

bool EnemyController::Idle() {
  StatusGame s = Modules::statusGame;
  return Time::timeScale == 0 || s == StatusGame::menu || s == StatusGame::start ||
         s == StatusGame::pause;
}

// ---- the delayed copy of the runner, per physics step ----

void EnemyController::FixedUpdate() {
  GameObject* hero = myHero.Get();
  if (Idle() || !hero) return;
  TrackSeams::RunnerPose pose = TrackSeams::PoseOfRunner();
  stepHero.push_back(hero->transform->position());
  aniHero.push_back(pose.statusHero);
  // With a delay of 10 nothing is replayed until ten steps are stored; from then on each step adds
  // one and takes one, so the figure follows the place of nine steps ago. A delay of 0 counts as
  // 1, which follows the current step.
  const int delay = std::clamp(timeDelayFollow, 1, static_cast<int>(stepHero.capacity()));
  if (stepHero.size() < static_cast<size_t>(delay)) return;
  Vector3 p = stepHero.front() - detalPoint;
  // Once the run is over the pursuer heads for the lane the runner last settled on.
  float x = Modules::statusGame == StatusGame::over ? pose.oldPointBefore.x : p.x;
  // The figure's own z is kept, so the replay can't disturb a near or far move.
  pointNewEnemy = {x, p.y, transform->position().z};
  mesRunAniNow = aniHero.front();
  stepHero.pop_front();
  aniHero.pop_front();
}

// ---- per frame ----

void EnemyController::Update() {
  if (Idle()) return;
  StatusGame s = Modules::statusGame;
  if ((s == StatusGame::over || s == StatusGame::stop) && !overGame) PlayEndOfRunClip();
  // A distance of 0 starts no move and is not remembered, so going 1, 0, 1 passes without a slide
  // or a sound.
  if (Modules::distanceEnemy != oldDistanceEnemy && Modules::distanceEnemy != 0) {
    oldDistanceEnemy = Modules::distanceEnemy;
    MoveNearFarFollow();
  }
  RunMoveNearFarFollow();
  Vector3 at = transform->position();
  // A frame of 0.02 s closes 0.4 of the remaining gap. The z read after the slide above is passed
  // through unchanged.
  transform->SetPosition(
      Vector3::Lerp(at, {pointNewEnemy.x, pointNewEnemy.y, at.z}, 20 * Time::deltaTime));
  // Clips change only on a change of posture; asking every frame would restart the clip at time 0
  // each time.
  if (mesRunAniNow != mesRunAniOld && s == StatusGame::play) {
    PlayAnimation();
    mesRunAniOld = mesRunAniNow;
  }
  ReturnRunBasic();
}

void EnemyController::PlayEndOfRunClip() {
  switch (TrackSeams::PoseOfRunner().statusHero) {
    case StatusHero::fallC:
      CallAniNew(aniAttack, StatusHero::fallC, false, 1, 0, -1);
      break;
    case StatusHero::fallB:
      CallAniNew(aniStan, StatusHero::fallB, false, 1, 0, -1);
      break;
    case StatusHero::fallA:
      CallAniNew(aniStan, StatusHero::fallA, false, 1, 0, -1);
      break;
    default:
      return;  // the runner has not fallen yet; asked again next frame
  }
  overGame = true;
}

void EnemyController::ReturnRunBasic() {
  // After the run the end clip must stay, so nothing may follow it here.
  if (Modules::statusGame == StatusGame::over) return;
  Animation* player = aniEnemy.Get();
  // A clip that plays once, such as the jump, is followed by the clip of the current posture when
  // it ends. The fall is left out so that it doesn't start over.
  if (player && !player->isPlaying() && mesRunAniNow != StatusHero::fall) PlayAnimation();
}

// ---- clips ----

void EnemyController::CallAniNew(const AnimationClipPtr& clip, StatusHero typeAni, bool loopAni,
                                 float speedMore, float speedAdd, float maxSpeed) {
  Animation* player = aniEnemy.Get();
  if (!player || !clip) return;
  // Set only after the checks above, so a missing clip leaves the posture as it was.
  mesRunAniNow = typeAni;
  float speed = numEditSpeed * speedMore + speedAdd;
  // A maxSpeed of -1 means no limit. With numEditSpeed 0.75, speedMore 1 and speedAdd 0.5 the
  // speed is 1.25, which a limit of 1.2 cuts to 1.2.
  if (maxSpeed != -1 && speed > maxSpeed) speed = maxSpeed;
  AnimationState* state = player->GetState(clip);
  state->speed = speed;
  state->SetTime(0);
  state->wrapMode = loopAni ? WrapMode::Loop : WrapMode::Once;
  player->Play(clip->name);
}

void EnemyController::PlayAnimation() {
  switch (mesRunAniNow) {
    case StatusHero::fall:
      CallAniNew(aniFall, StatusHero::fall, false, 1, 0, -1);
      break;
    case StatusHero::jump:
      CallAniNew(aniJump, StatusHero::jump, false, 1, 0, -1);
      break;
    case StatusHero::run:
      CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    // Postures without a clip of their own let the current clip go on.
    default:
      break;
  }
}

float EnemyController::CallAniMenu(const AnimationClipPtr& clip, float speed) {
  Animation* player = aniEnemy.Get();
  if (!player || !clip) return 0;
  AnimationState* state = player->GetState(clip);
  state->speed = speed;
  state->SetTime(0);
  // Unlike CallAniNew this keeps the clip's own wrap mode and leaves mesRunAniNow alone.
  state->wrapMode = clip->wrapMode;
  player->Play(clip->name);
  // A clip of 2 seconds at speed 0.5 takes 4; the test keeps a speed of 0 from dividing.
  return speed > 0 ? clip->length / speed : 0;
}

// ---- places ----

void EnemyController::ReStart(bool firstStart) {
  overGame = false;
  stepHero.clear();
  aniHero.clear();
  // This must come before the offset is taken below, otherwise the figure's place from the last
  // run would shift the whole pursuit sideways.
  SetNearFarPoint(true);
  myHero = Modules::mainCharacter.Get();
  if (GameObject* hero = myHero.Get())
    detalPoint = hero->transform->position() - transform->position();
  if (!firstStart)
    CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void EnemyController::SetNearFarPoint(bool newPointX) {
  Vector3 at = transform->position();
  GameObject* hero = Modules::mainCharacter.Get();
  bool near = Modules::distanceEnemy < 2;
  Vector3 place{newPointX ? pointX : at.x, hero ? hero->transform->position().y : at.y,
                near ? pointZNear : pointZFar};
  transform->SetPosition(place);
  pointNewEnemy = place;
  if (near)
    ShowMesh();
  else
    HideMesh();
}

void EnemyController::MoveNearFarFollow() {
  // Fixed for the whole move, so a later change of game speed doesn't affect it. At game speed 1
  // the default 26.5 units between far and near take about 1.8 seconds.
  speedMove = static_cast<float>(speedMoveNearFar) * Modules::speedGame;
  if (Modules::distanceEnemy >= 2) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoFar, false);
    pointFinalMove = pointZFar;
    sightCheckMove = -1;
  } else {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoNear, false);
    pointFinalMove = pointZNear;
    sightCheckMove = 1;
    // An approaching figure is shown before it moves; one that drops back is hidden only on
    // arrival, in RunMoveNearFarFollow.
    ShowMesh();
  }
  mesMoveNearFar = true;
}

void EnemyController::RunMoveNearFarFollow() {
  if (!mesMoveNearFar) return;
  Vector3 at = transform->position();
  at = Vector3::MoveTowards(at, {at.x, at.y, pointFinalMove}, speedMove * Time::deltaTime);
  transform->SetPosition(at);
  // The sign makes one test serve both directions. At z -10 the way to near gives 6.5 x 1 and the
  // way to far -20 x -1, both above 0, so the move goes on; on arrival the product is 0.
  if ((pointFinalMove - at.z) * static_cast<float>(sightCheckMove) > 0) return;
  mesMoveNearFar = false;
  if (sightCheckMove < 0) HideMesh();
}

// ---- showing ----

void EnemyController::ShowMesh() {
  // During the bonus the figure stays as it is, even when a move toward near asks for it.
  if (Modules::useBonus) return;
  for (Transform* child : transform->children()) child->gameObject->SetActive(true);
  if (auto* shadow = GetComponent<ShadowFixed>()) shadow->SetEnabled(true);
}

void EnemyController::HideMesh() {
  for (Transform* child : transform->children()) child->gameObject->SetActive(false);
  // The shadow lies on the track, outside the figure: it goes with the figure.
  if (auto* shadow = GetComponent<ShadowFixed>()) {
    shadow->SetEnabled(false);
    shadow->SetActiveShadow(false);
  }
}

bool EnemyController::MeshShown() const {
  const auto& children = transform->children();
  return std::any_of(children.begin(), children.end(),
                     [](const Transform* c) { return c->gameObject->activeSelf(); });
}
