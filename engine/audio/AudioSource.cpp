/*
 * Ties a component to one mixer voice through voice_, where 0 means none. Play also has
 * AudioSystem track the source, so that later changes reach the voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

void AudioSource::Play() {
  if (!clip || IsDestroyed()) return;
  AudioSystem& audio = AudioSystem::Of(World::Current());
  // The mixer ignores 0 and ended ids, so a first Play needs no check.
  audio.Stop(voice_);
  voice_ = audio.Play(clip, mute ? 0.0f : volume, pitch, loop);
  if (voice_) audio.Track(*this);
}

void AudioSource::Stop() {
  if (!voice_ || !World::Exists()) return;
  if (AudioSystem* audio = World::Current().GetSystem<AudioSystem>()) {
    audio->Stop(voice_);
    audio->Untrack(*this);
  }
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (!voice_ || !World::Exists()) return false;
  AudioSystem* audio = World::Current().GetSystem<AudioSystem>();
  return audio && audio->IsPlaying(voice_);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}
