#pragma once
// The pursuer: the figure that chases the runner. It replays the runner's lane changes, jumps and
// clips a fixed number of physics steps later, stands near (just behind, in view) or far (dropped
// back, hidden) as the registry's distanceEnemy says, moving between the two with a sound cue, and
// ends a run with the clip that answers the runner's fall. Who changes the distance (stumbles,
// the delayed drop-back, power-ups, the run flow) is none of its business: it reacts to the value.
// The runner is read through TrackSeams::runnerPose, so the track needs no link to the runner.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/FixedQueue.h"
#include "engine/core/Math.h"
#include "runner/HeroTypes.h"

class EnemyController : public Component {
 public:
  // ---- clips ----
  Ref<Animation> aniEnemy;
  AnimationClipPtr aniRun, aniJump, aniFall;
  AnimationClipPtr aniStan;    // end of run after a fall of manner fallA or fallB
  AnimationClipPtr aniAttack;  // end of run after a fall of manner fallC (the catch)
  AnimationClipPtr aniIdleStart;
  float numEditSpeed = 0.75f;
  StatusHero mesRunAniNow = StatusHero::run;
  StatusHero mesRunAniOld = StatusHero::run;

  // ---- following ----
  Vector3 detalPoint{};      // runner position minus own position, taken at each restart
  int timeDelayFollow = 10;  // physics steps
  bool playAudio = true;
  // The runner's recent positions, oldest first, and its postures in the same order; a delay
  // longer than they hold follows the oldest step kept.
  FixedQueue<Vector3, 64> stepHero;
  FixedQueue<StatusHero, 64> aniHero;

  // ---- near and far ----
  int speedMoveNearFar = 15;  // units per second at game speed 1
  float pointZNear = -3.5f;
  float pointZFar = -30;
  float pointX = 0;
  int oldDistanceEnemy = 1;
  bool mesMoveNearFar = false;
  bool overGame = false;
  Ref<GameObject> myHero;
  Vector3 pointNewEnemy{};
  float speedMove = 1;
  float pointFinalMove = 1;
  int sightCheckMove = 1;  // +1 toward near, -1 toward far

  // ---- operations other components call ----
  // Prepares a run; the menu's set-up passes false, which starts the run clip at once.
  void ReStart(bool firstStart);
  // At the near or far place at once, shown when near; x back to pointX when newPointX.
  void SetNearFarPoint(bool newPointX);
  void ShowMesh();
  void HideMesh();
  // Plays a clip for the menu and returns its playing time (0 without a player or clip).
  float CallAniMenu(const AnimationClipPtr& clip, float speed);
  void CallAniNew(const AnimationClipPtr& clip, StatusHero typeAni, bool loopAni, float speedMore,
                  float speedAdd, float maxSpeed);
  void PlayAnimation();
  void ReturnRunBasic();
  void MoveNearFarFollow();
  void RunMoveNearFarFollow();

  // True while the children (the figure) are shown.
  bool MeshShown() const;
  // The pursuer of the scene (the last one started), or nullptr.
  static EnemyController* Main();

  // ---- engine callbacks ----
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  // Paused, on the menu or in the start sequence: the pursuer neither records nor moves.
  static bool Idle();
  void PlayEndOfRunClip();
};
