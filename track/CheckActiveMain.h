#pragma once
// On the main game's container: the segment pool is shown only while the container is.

#include "engine/core/Component.h"

class CheckActiveMain : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
