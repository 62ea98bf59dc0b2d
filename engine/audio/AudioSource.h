#pragma once
// A sound player on an object: one clip at a time, with volume, pitch and looping.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const;

  void Awake() override;
  void OnDisable() override;

 private:
  float startedAt_ = -1;  // unscaled time of Play, -1 when stopped
};
