/*
 * Picks and plays a sound, then schedules the removal of its own object.
 */
#include "track/DestroyParticle.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "state/Modules.h"

void DestroyParticle::Start() {
  if (!listSound.empty())
    sound = listSound[static_cast<size_t>(Random::Range(0, static_cast<int>(listSound.size())))];
  Modules::PlayAudioClipFree(sound, sound && sound->name == "EatCoin");
  if (timeMore < 0) return;
  auto* particles = GetComponent<ParticleSystem>();
  // A duration of 1.5 and a timeMore of 0.5 give 2 seconds; without particles timeMore alone
  // counts.
  Destroy(gameObject, timeMore + (particles ? particles->duration : 0));
}
