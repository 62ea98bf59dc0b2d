#pragma once
// The record a barrier carries for the runner's collision handling, and the dropping floor
// piece of the bonus road whose trap decides whether the ground under the runner still holds.

#include "engine/core/Component.h"

enum class TypeBarrier { normal = 0, alwaysFall, neverFall, slowSpeed };
enum class TypeFalling { front = 0, back, backScene, policeCatch };

class BarrierInformation : public Component {
 public:
  bool supportSkis = false;
  TypeBarrier typeBarrier = TypeBarrier::normal;
  TypeFalling typeFalling = TypeFalling::back;
  bool isWallLeft = false;
  bool isWallRight = false;
  bool neverDestroy = false;
  Ref<GameObject> parentBarrier;  // own object when not set
};

class BonusRoadDown : public Component {
 public:
  bool startRunStart = false, startRunEnd = false, startRunTrap = false;
};
