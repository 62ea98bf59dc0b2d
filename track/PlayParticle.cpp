/*
 * Play starts the particle system of every child that has one, while IsPlay asks the first child
 * alone; an effect without children reads as not playing.
 */
#include "track/PlayParticle.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "state/Modules.h"

bool PlayParticle::IsPlay() const {
  if (transform->childCount() == 0) return false;
  auto* first = transform->GetChild(0)->gameObject->GetComponent<ParticleSystem>();
  return first && first->isPlaying();
}

void PlayParticle::Play(bool isCoins) {
  Modules::PlayAudioClipFree(audioPlay, isCoins);
  for (Transform* child : transform->children())
    if (auto* particles = child->gameObject->GetComponent<ParticleSystem>()) particles->Play(false);
}
