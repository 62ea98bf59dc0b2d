#pragma once
// Mixes up to MaxVoices clips into stereo float frames at the output rate. Each voice has its
// own volume, loop flag and pitch (played by resampling: pitch 2 is an octave up and half as
// long). A sound started while every voice is busy cuts the oldest one-shot voice (or the
// oldest loop when all loop), so looped music survives a burst of effects.
// Not thread-safe by itself: the AudioSystem locks the device around every call.

#include <array>
#include <cstdint>

#include "engine/audio/AudioClip.h"

using VoiceId = uint32_t;  // 0 is no voice

class AudioMixer {
 public:
  static constexpr int MaxVoices = 16;
  static constexpr float MinPitch = 0.05f, MaxPitch = 4.0f;

  explicit AudioMixer(int outputRate = 44100) : outputRate_(outputRate > 0 ? outputRate : 44100) {}

  int outputRate() const { return outputRate_; }
  // Playing voices carry on at the new rate.
  void SetOutputRate(int rate) {
    if (rate > 0) outputRate_ = rate;
  }
  float masterVolume = 1;

  // Starts clip on a voice; 0 when the clip is empty.
  VoiceId Play(AudioClipPtr clip, float volume, float pitch, bool loop);
  void Stop(VoiceId voice);
  void StopAll();
  bool IsPlaying(VoiceId voice) const;
  // Changes a playing voice; ignored for a voice that ended or was cut.
  void SetParameters(VoiceId voice, float volume, float pitch, bool loop);
  int activeVoices() const;

  // Writes frames stereo frames (left, right interleaved) and moves every voice on.
  void Mix(float* out, int frames);
  // Moves every voice on as Mix would, writing nothing: time kept where nobody listens.
  void Advance(int frames);
  // Drops the clips of voices that ended, so clip memory is never freed by the audio thread.
  void ReleaseFinished();

 private:
  struct Voice {
    AudioClipPtr clip;
    double position = 0;  // in clip frames
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool active = false;
    uint64_t startOrder = 0;
    VoiceId id = 0;
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  Voice& FreeOrOldest();
  void MixVoice(Voice& v, float* out, int frames);

  std::array<Voice, MaxVoices> voices_{};
  int outputRate_;
  uint64_t nextOrder_ = 1;
  VoiceId nextId_ = 1;
};
