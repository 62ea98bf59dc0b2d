#pragma once
// The world's sound output: one mixer, fed to the SDL audio device from its callback when a
// device is open. Without a device (headless runs) the voices are moved on by the frame's
// unscaled time without being mixed, so sources still end on time. Sound ignores the time
// scale: a paused game still plays its button sounds.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

class AudioSource;

class AudioSystem : public WorldSystem {
 public:
  // The world's audio system, added (with no device) on first use.
  static AudioSystem& Of(World& world);

  AudioSystem() = default;
  ~AudioSystem() override;

  // Opens the default device through SDL; SDL_AUDIODRIVER chooses the driver ("dummy" is
  // silent, "disk" writes the mix to SDL_DISKAUDIOFILE). False, logged, when none opens.
  bool OpenDevice(int rate = 44100, int bufferFrames = 1024);
  void CloseDevice();
  bool hasDevice() const { return device_ != 0; }
  // Silenced, the device stops asking for sound (nobody sees the game); voices wait where they
  // are and go on when it is heard again.
  void SetSilenced(bool silenced);
  bool silenced() const { return silenced_; }

  // Every call below holds the device lock while it touches the mixer.
  VoiceId Play(AudioClipPtr clip, float volume, float pitch, bool loop);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  int activeVoices() const;
  void SetMasterVolume(float volume);

  // Sources with a voice are kept in step with their volume, pitch, mute and loop each frame.
  void Track(AudioSource& source);
  void Untrack(AudioSource& source);

  // Mixes into out directly (stereo, interleaved); for checks of the mix without a device.
  void MixForTest(float* out, int frames);
  int outputRate() const { return mixer_.outputRate(); }

  void Animate(float deltaTime, float unscaledDeltaTime) override;
  void ComponentFreed(Component& component) override;

 private:
  class Lock;
  static void Callback(void* self, uint8_t* stream, int bytes);

  AudioMixer mixer_;
  uint32_t device_ = 0;
  bool silenced_ = false;
  double pendingFrames_ = 0;
  std::vector<AudioSource*> sources_;
};
