#pragma once
// The sparks of a hoverboard grinding along a wall, one emitter under each side of the board.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ParticleSystem;

class PlaySparksSkis : public Component {
 public:
  Ref<ParticleSystem> parLeft, parRight;

  // Restarts the sparks of the side the wall is on.
  void PlayParticle(bool leftSide);
};
