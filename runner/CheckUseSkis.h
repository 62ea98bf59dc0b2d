#pragma once
// The spare board a hero carries on its back: shown while the player owns boards and none is
// ridden (nothing hangs under the board bone).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CheckUseSkis : public Component {
 public:
  Ref<GameObject> boneControllSkis, meshShowSkis;

  void FixedUpdate() override;
};
