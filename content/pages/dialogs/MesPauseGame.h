#pragma once
// The pause dialog: a drawn box over a shade with the resume button, home and (once the settings
// dialog exists) settings; and, beside the box, the resume countdown "Resume in 3, 2, 1". Built
// inactive; its animator runs in real time, as the run stands still while it is open.

#include <vector>

#include "content/pages/PageArt.h"
#include "engine/core/Object.h"

class GameObject;
class Transform;

struct MesPauseGame {
  Ref<GameObject> mesPauseGame;  // the root, with MessagePauseGame
  std::vector<TableLabel> tableLabels;

  static MesPauseGame Build(Transform* parent);
};
