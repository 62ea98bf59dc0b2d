/*
 * Keeps a fixed set of voices and adds them into one stereo buffer. Play fills a slot and hands
 * out an id; later calls find the voice by that id, so an old id matches nothing once its slot is
 * reused. Mix and Advance clear active when a one-shot ends but leave its clip for
 * ReleaseFinished.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

VoiceId AudioMixer::Play(AudioClipPtr clip, float volume, float pitch, bool loop) {
  if (!clip || clip->frames() <= 0 || clip->frequency <= 0) return 0;
  Voice& v = FreeOrOldest();
  v.clip = std::move(clip);
  v.position = 0;
  v.volume = volume;
  v.pitch = std::clamp(pitch, MinPitch, MaxPitch);
  v.loop = loop;
  v.active = true;
  v.startOrder = nextOrder_++;
  v.id = nextId_++;
  // 0 means no voice, so the counter skips it when it wraps.
  if (nextId_ == 0) nextId_ = 1;
  return v.id;
}

// A free slot wins. If loops started 1st and 4th and one-shots 2nd and 3rd fill the slots, the 2nd
// is cut.
AudioMixer::Voice& AudioMixer::FreeOrOldest() {
  Voice* oldestShot = nullptr;
  Voice* oldest = nullptr;
  for (Voice& v : voices_) {
    if (!v.active) return v;
    if (!oldest || v.startOrder < oldest->startOrder) oldest = &v;
    if (!v.loop && (!oldestShot || v.startOrder < oldestShot->startOrder)) oldestShot = &v;
  }
  return oldestShot ? *oldestShot : *oldest;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
  if (voice == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.active && v.id == voice) return &v;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
  return const_cast<AudioMixer*>(this)->Find(voice);
}

void AudioMixer::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) v->active = false;
}

void AudioMixer::StopAll() {
  for (Voice& v : voices_) v.active = false;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  return Find(voice) != nullptr;
}

void AudioMixer::SetParameters(VoiceId voice, float volume, float pitch, bool loop) {
  if (Voice* v = Find(voice)) {
    v->volume = volume;
    v->pitch = std::clamp(pitch, MinPitch, MaxPitch);
    v->loop = loop;
  }
}

int AudioMixer::activeVoices() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::ReleaseFinished() {
  for (Voice& v : voices_)
    if (!v.active && v.clip) v.clip.reset();
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  for (Voice& v : voices_)
    if (v.active) MixVoice(v, out, frames);
  // Clamped after the master volume: two voices at 0.8 add up to 1.6, which a master of 0.5 brings
  // to 0.8 without clipping.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * masterVolume, -1.0f, 1.0f);
}

void AudioMixer::Advance(int frames) {
  if (frames <= 0) return;
  for (Voice& v : voices_) {
    if (!v.active) continue;
    const AudioClip& c = *v.clip;
    const int count = c.frames();
    // Clip frames per output frame, times frames: a 22050 Hz clip at pitch 2 moves one frame for
    // each output frame at 44100 Hz.
    double pos = v.position + static_cast<double>(v.pitch) * c.frequency / outputRate_ * frames;
    if (pos >= count && !v.loop) {
      v.active = false;
      pos = count;
    } else if (pos >= count) {
      // Drops whole rounds and keeps the place within the loop: position 250 in a 100-frame clip
      // becomes 50.
      pos -= count * std::floor(pos / count);
    }
    v.position = pos;
  }
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
  const AudioClip& c = *v.clip;
  const float* s = c.samples.data();
  const int count = c.frames();
  const bool stereo = c.channels >= 2;
  // Samples of one frame lie side by side; channels past the second are stepped over.
  const int stride = c.channels;
  const double step = static_cast<double>(v.pitch) * c.frequency / outputRate_;
  const float gain = v.volume;
  double pos = v.position;
  for (int i = 0; i < frames; ++i) {
    if (pos >= count) {
      if (!v.loop) {
        v.active = false;
        break;
      }
      pos -= count * std::floor(pos / count);
    }
    // Linear interpolation between neighbouring frames; a loop's last frame leads into its first.
    int a = static_cast<int>(pos);
    int b = a + 1 < count ? a + 1 : (v.loop ? 0 : a);
    // Position 2.25 gives three quarters of frame 2 and a quarter of frame 3.
    float t = static_cast<float>(pos - a);
    float left = s[a * stride] + (s[b * stride] - s[a * stride]) * t;
    float right = stereo ? s[a * stride + 1] + (s[b * stride + 1] - s[a * stride + 1]) * t : left;
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    pos += step;
  }
  v.position = pos;
  // A one-shot that ends exactly with the buffer is marked here, not a buffer later. A loop may
  // stay past its end; the next call wraps it.
  if (!v.loop && pos >= count) v.active = false;
}
