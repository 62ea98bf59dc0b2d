#pragma once
// A pooled pickup effect: its children carry the particle systems, played together with its
// sound; the pool takes an effect only while it is not playing.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class PlayParticle : public Component {
 public:
  AudioClipPtr audioPlay;

  // The particle system of the first child plays.
  bool IsPlay() const;
  // The sound (a coin sound rises in pitch within a streak) and every child's particles.
  void Play(bool isCoins);
};
