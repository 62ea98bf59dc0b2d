#pragma once
// A sound player on an object: one clip at a time, with volume, pitch and looping. Changes to
// volume, pitch, mute and loop reach a playing sound at the end of the frame.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  // Starts the clip from its beginning, cutting what this player played.
  void Play();
  void Stop();
  // False once a one-shot ended, was stopped or was cut by a newer sound.
  bool isPlaying() const;
  VoiceId voice() const { return voice_; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  VoiceId voice_ = 0;
};
