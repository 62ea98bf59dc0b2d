#pragma once
// The record a barrier carries for the runner's collision handling, and the dropping floor
// piece of the bonus road whose trap decides whether the ground under the runner still holds.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

enum class TypeBarrier { normal = 0, alwaysFall, neverFall, slowSpeed };
enum class TypeFalling { front = 0, back, backScene, policeCatch };

// On each barrier collider (a unit box with a centred pivot, scaled by its transform: the runner
// reads the top as scale y x 0.5 + y).
class BarrierInformation : public Component {
 public:
  bool supportSkis = false;
  TypeBarrier typeBarrier = TypeBarrier::normal;
  TypeFalling typeFalling = TypeFalling::back;
  bool isWallLeft = false;
  bool isWallRight = false;
  bool neverDestroy = false;
  Ref<GameObject> parentBarrier;  // own object when not set

  void Awake() override {
    if (!parentBarrier) parentBarrier = gameObject;
  }
};

// A floor piece of the bonus road: landed on by the runner it dips, rises back and, after a short
// random wait, drops away; while it drops it is no ground.
class BonusRoadDown : public Component {
 public:
  Ref<GameObject> parentTran;  // the object moved down and up
  Vector2 timeFall{0.1f, 0.5f};
  float timeDownStart = 0.2f;
  float timeDownEnd = 0.4f;
  float timeDownTrap = 2.0f;
  float speedDownStart = 16.0f;
  float speedDownEnd = 8.0f;
  float speedDownTrap = 70.0f;
  bool statusRun = false;
  float runStart = 0, runEnd = 0, runTrap = 0;
  bool startRunStart = false, startRunEnd = false, startRunTrap = false;
  int percentPlay = 100;

  const MethodTable& Methods() const override;
  void OnEnable() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Update() override;
  void StartTrap();
  bool GetStatusTrap() const { return startRunTrap; }

 private:
  void MoveDown(float distance);
  // Where the moved object stood before its first dip, so that laying the segment again puts
  // the piece back instead of leaving a hole.
  Vector3 placeBefore_{};
  bool moved_ = false;
};
