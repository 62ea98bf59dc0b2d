#pragma once
// The runner: stays at z = 0 and moves between three lanes, up in jumps and down in rolls and
// falls. Scripted motion moves the body toward a target each frame; physical motion (gravity,
// downward pushes) brings it back down, and landings are recognised from collisions.
// The same component shows a hero on the menu pages, where it only plays poses.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "runner/HeroClipSlots.h"
#include "runner/HeroTypes.h"
#include "state/ItemAddHero.h"
#include "state/TypeItems.h"
#include "track/BarrierInformation.h"

class Collider;
class Rigidbody;
class CameraController;
struct PickupTouch;

class HeroController : public Component, public HeroClipSlots {
 public:
  // The runner of the run (`Modules::mainCharacter`), or null between scenes.
  static HeroController* Main();

  // ---- identity and menu presentation ----
  std::string idHero = "001";
  std::string codeBody = "N01";
  float costHero = 10000;
  int noteHero = 0;
  std::vector<Ref<GameObject>> listObjectHide;
  Ref<GameObject> modelIdelStun, modelIdelWin, modelIdelLose;

  // ---- animation ----
  Ref<Animation> aniHero;
  // The clip slots come from HeroClipSlots, the one list the hero content fills.

  float numSpeedAni = 3;  // base playback speed of clips
  float numSpeedAct = 2;  // factor on every movement speed
  TypeAniRun mesAniRunNow = TypeAniRun::runNormal;
  TypeAniRun typeAniRun = TypeAniRun::runNormal;

  // ---- scene references ----
  Ref<GameObject> pointCheckRay, pointShowHero;

  // ---- tuning ----
  float moveLeftRight = 5;
  float speedMoveLeftRight = 1;
  float speedMoveBack = 1;
  float jumpNormalHeight = 5, speedJumpNormal = 1;
  float jumpPowerHeight = 7, speedJumpPower = 1;
  float jumpRocketHeight = 20, speedJumpRocket = 1;
  float jumpJumperHeight = 20, speedJumpJumper = 1;
  float jumpCableHeight = 20, speedJumpCable = 1;
  float jumpBonusHeight = 10, speedJumpBonus = 1;
  float balloonHeight = 100, speedBalloonFly = 1;

  // ---- models ----
  // The board this hero rides: a model with its places on each body kind.
  const ItemAddHero* mySkis = nullptr;
  Ref<GameObject> myCollider;

  // ---- state ----
  StatusHero statusHero = StatusHero::run;
  int onlyShowMenu = 0;
  int addMoreMove = 0;  // queued swipe: 0 none, 1 left, 2 right, 3 up, 4 down
  bool isDown = false;
  bool mesStartMove = false;
  float speedMove = 1;
  bool doneMoveLeftRight = true;
  bool stopMoveLeftRight = false;
  int sightCheckMove = 1;
  bool mesStartJump = false;
  float speedJump = 1;
  bool doneJumpHero = true;
  bool checkFalling = false;
  float timeLerpJump = 100;
  float maxHeightJump = 100;
  float timeBeginJump = 0;
  float timeFallJumper = 2, countTimeFallJumper = 0;
  float timeFallPower = 0.3f, countTimeFallPower = 0;
  float timeFallNormal = 0.2f, countTimeFallNormal = 0;
  bool hideMeshBonus = false;
  bool overBonusRoad = false;
  bool mesStartBack = false;
  float speedBack = 1;
  bool doneBackHero = true;
  int sightCheckBack = 1;
  int handleJumpSkisWall = 0;
  Vector3 oldPointBefore{};
  int numberLaneOld = 0, numberLaneNew = 0;
  TypeCollider typeCollider = TypeCollider::top;
  int checkEnterExitCol = 0;
  std::vector<Ref<Collider>> listCollCheck;  // barriers near the last side hit
  std::string valueChallenge;                // letter of the last challenge pickup
  int indexChallenge = -1;
  Ref<GameObject> itemCamera;         // a passed gate the camera follows for a while
  Ref<GameObject> myHotAirBalloon;    // the balloon carried, then left behind on landing
  Ref<GameObject> skisHide, skisNow;  // the worn board while hidden in a flight; the worn board
  float speedFlying = 1, timeFlying = 0, runTimeFlying = 0;
  bool isFlying = false, mesFlyBalloon = false;

  float originScaleY = 1, originScaleX = 1, originPointY = 0.5f;

  // ---- operations other components call ----
  void MoveLeft(bool checkMoreMove);
  void MoveRight(bool checkMoreMove);
  void MoveUp(bool checkMoreMove);
  void MoveDown(bool checkMoreMove);
  void JumpHero();
  void ReStart();
  // The runner has left the play area while playing: the run ends for good.
  void LeavePlayArea();
  void SetupShowMenu(int indexValue);
  float CallAniMenu(const AnimationClipPtr& aniClip, float speedAni, bool loopAni);
  float GetGroundNear();
  Vector3 GetOldPoint() const { return oldPointBefore; }
  void ResetStatus();
  void CallAniNew(const AnimationClipPtr& aniClip, TypeAniRun typeAni, bool loopAni,
                  float speedMore, float speedAdd, float maxSpeed);
  void AddForceHero(float value);
  void RemoveForceHero(bool sleep);
  void SetRigibodyNormal();
  bool SetFallingAfterAction(bool addFore, bool checkDown);
  bool CheckNearGround(float heightCheck);
  void SetAniFalling();
  bool ResetDown(bool addFore, bool checkDown);
  void SetReturnRunBasic(bool autoReturn);
  void AutoControlLast();
  void HandleOnTerrain();
  void RemoveSpeedSlow();

  // ---- items: taken on the track or used from the stock ----
  // Applies an item kind; pointXItems is the pickup's x (the lane a launch snaps to).
  void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy);
  // Rides a hoverboard from the stock (the double tap).
  void UseSkis();
  // Takes every item model off the runner and the multiplier pickup's share off the score (a
  // revival).
  void ResetItemUse();
  // Makes the models the runner wears for its power-ups before the run needs them.
  void PrepareWornItems() const;
  void RemoveSkisItem(bool setAni);
  void RemovePowerItem();
  void RemoveMagnetItem(bool setAni);
  void RemoveXPointItem();
  // Delayed by name: the HUD shows the multiplier.
  void UpdateXPoint();
  // Delayed by name: the challenge panel hides.
  void AudoHideChallenge();
  // Delayed by name: the tutorial panel goes once the tutorial is done.
  void RemoveGuide();
  // Snaps the runner to the lane nearest x.
  void SetLaneFollowItem(float x);

  // ---- items worn: clip families, the flight effect and the ends of the three flights ----
  void SetAniAddMagnet();
  void SetAniRemoveMagnet();
  void SetAniAddRocket();
  void SetAniAddCable();
  void SetAniAddJumper();
  void SetAniAddBalloon();
  void SetAniRemoveSkis();
  // The worn board's sparks along a wall on the left (true) or the right.
  void PlayBoardSparks(bool left);
  void CreateEffectItemFly(float factor);
  void RemoveEffectItemFly();
  void RemoveRocketItem(bool setAni);
  void RemoveCableItem(bool setAni);
  void RemoveJumperItem(bool setAni);
  // The run family that fits what is still worn (hoverboard, magnet).
  TypeAniRun SetAniAfterFall() const;
  // The fall clip of the flight that ends; the family goes back to what is still worn.
  void SetAniRemoveJumperRocketCable();

  // ---- the balloon flight ----
  void FlyBalloon();
  void SetFallBalloon();

  // ---- collisions: crashes, stumbles, the bounce-back and the board that breaks ----
  void ColliderWithBarrier(TypeFalling typeDie);
  void ColliderObjectSlowSpeed();
  void RebornSkis();
  void BackHero(float timeMore);
  // A bounce-back only when none runs; the side move then freezes where it is.
  void HandleBackHero(float timeMore);
  void GetCollWhenBack();
  // Ends a race run without the game-over sequence.
  void SetStopGame();

  // ---- delayed by name ----
  // The pursuer drops back a step (at most to far).
  void UpdateFarEnemy();
  // The save-me offer after a crash.
  void ShowBoxSaveMe();
  // The camera follows the runner again.
  void SetBackObjectFollow();
  // The ceiling above decides whether a head start may be taken.
  void CheckCeintBlock();
  void DestroyBalloon();
  // The cracked screen once a crash into the scenery has played out.
  void ShowPanelCrack();

  // ---- engine callbacks ----
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  const MethodTable& Methods() const override;

  // The camera rig that follows this runner, or nullptr.
  CameraController* Camera() const;

 private:
  Rigidbody* Body() const;
  void MoveHero(bool left);
  void RunMoveHero();
  void SetDoneMoveLeftRight();
  void RunJumpHero();
  void SetFallJumpHero();
  void EndFlightAtTheFall();
  void ReturnRunBasic();
  void RunFlyBalloon();
  // The run clip slot of a family 2..10, or nullptr.
  const AnimationClipPtr* RunClipOf(TypeAniRun family) const;
  void PlayRunClip(TypeAniRun family);
  // The family becomes family; its run clip starts when it changed.
  void SetFamily(TypeAniRun family);
  // The worn board model is hidden during a flight and kept in skisHide.
  void HideBoard();
  // The camera tips toward level during a climb, 70 degrees a second.
  void PlayCameraPitchDown();
  void SetGuide(int fromStep, std::string_view text, Vector3 arrowAngles, bool hideArrow = false);
  void PlaySideClip(bool left);
  void ResetTimeFollow();
  const AnimationClipPtr& RandomClip(const ClipList& list) const;
  TypeCollider Classify(const Collision& collision) const;
  bool FlightItem() const;
  // Reactions to a classified contact.
  void HandleLanding(GameObject& obstacle);
  void HandleSideHit(bool left, bool supportSkis);
  void HandleFrontHit(const BarrierInformation* barrier);
  // A side move that reached a lane beyond the edge: the wall there is hit.
  void HitEdgeWall();
  void StartWallRide(bool left);
  // The bounce-back's frame step and its end.
  void RunBackHero();
  void SetDoneBackHero();
  // Pickups.
  void TakePickup(GameObject& object, const PickupTouch& touch);
  void TakeBalloon(GameObject& object, const PickupTouch& touch);
  void FollowGate(GameObject& object, const PickupTouch& touch);
};
