#pragma once
// Stands in for the main page until it exists: starts a run by itself once the main scene is up,
// shows the end-of-run panel when a run has been settled, and leaves it for the menu or straight
// for the next run. Without a player (headless) the next run starts by itself a little after a
// run ends, so that the game can be watched and measured.

#include "content/pages/PanelRunEnd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct Template;
class EnemyController;

class AutoRunStart : public Component {
 public:
  // Scaled time at which the run entered play; -1 before.
  static inline float startedAt = -1;
  // Seconds a finished run stays on screen before the next one starts by itself.
  float pauseAfterRun = 2.5f;
  bool restartByItself = false;
  PanelRunEnd panel;
  // The pursuer and its parked car, made again for each run: the pursuer waits by the car on the
  // menu, and the car is left behind on the track when the run starts.
  const Template* enemyLeft = nullptr;
  Vector3 pointStartEnemyLeft{-2.2f, 0, -7.5f};
  const Template* policeCar = nullptr;
  Vector3 pointPoliceCar{-4.4f, 0, -10.5f};
  Ref<GameObject> createEnemyLeft, carPolice;

  const MethodTable& Methods() const override;
  void Start() override;
  void Update() override;

  // Back to the menu: an advert asked for, the shared state and the track put back, the camera
  // in its menu pose; the run starts at once when autoTapPlay is set.
  void ResetGame();
  // The panel's buttons.
  void ButtonPlayClick();
  void ButtonGoHomeClick();
  // The settled run's result on the panel.
  void ShowRunEnd();
  // Delayed by name: the parked car, far behind by now, is put away.
  void HideCarPolice();
  EnemyController* Pursuer() const;

 private:
  void ShowMenu();
  void BeginRun();
  void CreatePursuerAndCar();
  float overSince_ = -1;
};
