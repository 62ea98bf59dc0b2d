/*
 * Drives the mixer from SDL's audio thread or, with no device open, from the game's own frames.
 * While a device is open, Callback mixes on that thread, so game calls that reach mixer_ hold
 * Lock. Tracked sources are plain pointers that Animate reads, so they must be untracked before
 * they are freed.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

// Holds the device lock for a scope. With device 0 it does nothing, as no callback is running
// then.
class AudioSystem::Lock {
 public:
  explicit Lock(uint32_t device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~Lock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }

 private:
  uint32_t device_;
};

AudioSystem& AudioSystem::Of(World& world) {
  if (AudioSystem* existing = world.GetSystem<AudioSystem>()) return *existing;
  return world.AddSystem<AudioSystem>();
}

AudioSystem::~AudioSystem() {
  // Must come before the members go, since the callback uses mixer_.
  CloseDevice();
}

// When a device is already open, the arguments are ignored. After a failure device_ stays 0 and
// Animate keeps the time instead.
bool AudioSystem::OpenDevice(int rate, int bufferFrames) {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &AudioSystem::Callback;
  want.userdata = this;
  // The rate alone may differ from the request; SDL converts the rest, so Callback can count on
  // stereo floats.
  SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    Log::Warning(std::string("no audio device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Needs no lock: SDL opens a device paused, so Callback does not run before the pause is lifted
  // below.
  mixer_.SetOutputRate(have.freq);
  device_ = id;
  Log::Info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + " at " +
            std::to_string(have.freq) + " Hz");
  // SetSilenced may have been called before the device was open.
  SDL_PauseAudioDevice(device_, silenced_ ? 1 : 0);
  return true;
}

// A paused device does not call back, and Animate does not advance voices while a device is open,
// so sounds hold their place until unsilenced.
void AudioSystem::SetSilenced(bool silenced) {
  silenced_ = silenced;
  if (device_) SDL_PauseAudioDevice(device_, silenced ? 1 : 0);
}

void AudioSystem::CloseDevice() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::Callback(void* self, uint8_t* stream, int bytes) {
  // SDL holds the device lock while it calls back.
  auto* system = static_cast<AudioSystem*>(self);
  // A stereo frame is 8 bytes, so 4096 bytes make 512 frames.
  system->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

VoiceId AudioSystem::Play(AudioClipPtr clip, float volume, float pitch, bool loop) {
  Lock lock(device_);
  return mixer_.Play(std::move(clip), volume, pitch, loop);
}

void AudioSystem::Stop(VoiceId voice) {
  Lock lock(device_);
  mixer_.Stop(voice);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
  Lock lock(device_);
  return mixer_.IsPlaying(voice);
}

int AudioSystem::activeVoices() const {
  Lock lock(device_);
  return mixer_.activeVoices();
}

void AudioSystem::SetMasterVolume(float volume) {
  Lock lock(device_);
  mixer_.masterVolume = volume;
}

void AudioSystem::Track(AudioSource& source) {
  // A source that plays again may still be in the list; it is kept there once.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
    sources_.push_back(&source);
}

void AudioSystem::Untrack(AudioSource& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::MixForTest(float* out, int frames) {
  Lock lock(device_);
  mixer_.Mix(out, frames);
}

void AudioSystem::Animate(float, float unscaledDeltaTime) {
  Lock lock(device_);
  // A source whose one-shot ended stays listed; the mixer ignores its old id.
  for (AudioSource* s : sources_)
    mixer_.SetParameters(s->voice(), s->mute ? 0.0f : s->volume, s->pitch, s->loop);
  if (!device_) {
    // Keep time: move the voices on by what a device would have played this frame; with no
    // device nobody hears it, so nothing is mixed.
    pendingFrames_ += static_cast<double>(unscaledDeltaTime) * mixer_.outputRate();
    // The fraction is carried over: 0.0101 s at 44100 Hz is 445.41 frames, so 445 are played and
    // 0.41 waits for the next frame.
    int frames = static_cast<int>(pendingFrames_);
    mixer_.Advance(frames);
    pendingFrames_ -= frames;
  }
  mixer_.ReleaseFinished();
}

void AudioSystem::ComponentFreed(Component& component) {
  if (auto* s = dynamic_cast<AudioSource*>(&component)) Untrack(*s);
}
