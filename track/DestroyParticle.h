#pragma once
// A one-shot effect copy: when it starts it plays its sound (or one of its sounds at random)
// and, unless timeMore is negative, destroys itself once its particles are done plus timeMore.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class DestroyParticle : public Component {
 public:
  AudioClipPtr sound;
  std::vector<AudioClipPtr> listSound;
  float timeMore = 0;  // extra life in seconds; negative: never destroyed

  void Start() override;
};
