#pragma once
// Where the runner's collision rules call into parts that are built beside it: the pursuer, the
// main page's recorder and the bonus road. The composition root (or
// the part itself, once it lands) wires each hook; unwired, a call does what the comment says.

#include <functional>

struct RunnerSeams {
  // The pursuer jumps at once to the place distanceEnemy names; its x goes back to its own lane
  // position when newPointX, else it keeps it (EnemyController.SetNearFarPoint).
  // Unwired: nothing moves; the registry's distanceEnemy still says where it should be.
  static inline std::function<void(bool newPointX)> setNearFarPoint;
  // The main page stops recording the run's video.
  static inline std::function<void()> stopRecord;
  // A crash while on the bonus road is the bonus road's own fall (SetDownBonusRoad with kind).
  // Unwired: logged and ignored.
  static inline std::function<void(int kind)> bonusRoadCrash;

  static void Clear() {
    setNearFarPoint = nullptr;
    stopRecord = nullptr;
    bonusRoadCrash = nullptr;
  }
};
