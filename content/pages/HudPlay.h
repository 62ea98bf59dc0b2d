#pragma once
// The in-run display: the coin counter in the top-left corner and the score in the top-right,
// each over a dark plate so it reads on any theme. Built under the main page's container; the
// page hands the counters to the registry.

#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class GameObject;
class Transform;

struct HudPlay {
  Ref<GameObject> containUIPlay;
  Ref<Label> textCoinPlay, textScorePlay;

  static HudPlay Build(Transform* parent);
};
