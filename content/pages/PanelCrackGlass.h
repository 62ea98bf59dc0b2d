#pragma once
// The cracked screen shown when the runner crashes into the scenery: white cracks running out
// from a point of impact over the whole screen, drawn in code. Built inactive over the main page;
// it takes no presses.

#include "engine/core/Object.h"

class GameObject;
class Transform;

struct PanelCrackGlass {
  Ref<GameObject> panelCrackGlass;

  static PanelCrackGlass Build(Transform* parent);
};
