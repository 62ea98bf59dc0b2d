/*
 * Stops and replays one side's emitter; a side with none set is skipped.
 */
#include "runner/PlaySparksSkis.h"

#include "engine/anim/ParticleSystem.h"

void PlaySparksSkis::PlayParticle(bool leftSide) {
  ParticleSystem* sparks = leftSide ? parLeft.Get() : parRight.Get();
  if (!sparks) return;
  sparks->Stop();
  sparks->Play();
}
