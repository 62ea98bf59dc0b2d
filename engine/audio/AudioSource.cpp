#include "engine/audio/AudioSource.h"

#include "engine/core/Time.h"

// Without a mixer a source only keeps time: it plays for the clip's length at its pitch.
void AudioSource::Play() {
  if (!clip) return;
  startedAt_ = Time::unscaledTime;
}

void AudioSource::Stop() { startedAt_ = -1; }

bool AudioSource::isPlaying() const {
  if (startedAt_ < 0 || !clip) return false;
  if (loop) return true;
  float p = pitch > 0 ? pitch : 1;
  return Time::unscaledTime - startedAt_ < clip->length() / p;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
