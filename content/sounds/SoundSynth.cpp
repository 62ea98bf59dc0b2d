/*
 * Computes sound sample by sample, with no state kept between calls. Render turns one Tone into
 * samples: an oscillator, then a low-pass filter, then volume and envelope. MixInto layers such
 * results, Chord does so for several pitches at once, and MakeClip scales the finished mix and
 * wraps it as a mono clip.
 */
#include "content/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr float TwoPi = 6.28318530718f;

// With attack 0.01, decay 0.05, sustain 0.8, release 0.02 and length 0.14, the level is 0.9 at
// 0.035 s, halfway through the decay. At 0.13 s it is 0.8 halved by the release, 0.4.
float EnvelopeAt(const Envelope& e, float t, float length) {
  float level;
  if (t < e.attack)
    level = e.attack > 0 ? t / e.attack : 1;
  else if (t < e.attack + e.decay)
    level = 1 - (1 - e.sustain) * ((t - e.attack) / e.decay);
  else
    level = e.sustain;
  float untilEnd = length - t;
  if (e.release > 0 && untilEnd < e.release) level *= std::max(0.0f, untilEnd / e.release);
  return level;
}

// Seeded from the tone itself: the same sounds on every build.
float NextNoise(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  // The upper 24 bits, divided by 2^23 and shifted, give values from -1 up to just under 1.
  return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}
}  // namespace

float SoundSynth::Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

Samples SoundSynth::Silence(float seconds) {
  return Samples(static_cast<size_t>(std::max(0.0f, seconds) * Rate), 0.0f);
}

Samples SoundSynth::Render(const Tone& tone) {
  const int count = static_cast<int>(tone.seconds * Rate);
  Samples out(static_cast<size_t>(std::max(count, 0)));
  double phase = 0;
  float filtered = 0;
  uint32_t noise = 0x1234567u ^ static_cast<uint32_t>(tone.startHz * 977 + tone.seconds * 7919);
  // A start of 0 would divide by zero, so the pitch then stays put.
  const float ratio = tone.startHz > 0 ? tone.endHz / tone.startHz : 1;
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / Rate;
    float u = tone.seconds > 0 ? t / tone.seconds : 0;
    // Equal times give equal musical intervals: a sweep from 300 to 900 Hz passes about 520 Hz
    // halfway, not 600.
    float hz = tone.startHz * std::pow(ratio, u);
    if (tone.vibratoDepth > 0) hz *= 1 + tone.vibratoDepth * std::sin(TwoPi * tone.vibratoHz * t);
    // Adding up the phase keeps the wave unbroken while the pitch moves. Keeping only the fraction
    // holds it within one cycle.
    phase += hz / Rate;
    phase -= std::floor(phase);
    float p = static_cast<float>(phase);
    float v = 0;
    switch (tone.wave) {
      case Wave::Sine:
        v = std::sin(TwoPi * p);
        break;
      case Wave::Square:
        v = p < tone.duty ? 0.6f : -0.6f;
        break;
      case Wave::Triangle:
        v = 4 * std::fabs(p - 0.5f) - 1;
        break;
      case Wave::Saw:
        v = (2 * p - 1) * 0.7f;
        break;
      case Wave::Noise:
        v = NextNoise(noise);
        break;
    }
    // Moves a share of the way to the new value: at 1 it follows exactly, and near 0 it smooths
    // heavily.
    filtered += (v - filtered) * std::clamp(tone.lowpass, 0.001f, 1.0f);
    out[static_cast<size_t>(i)] =
        filtered * tone.volume * EnvelopeAt(tone.envelope, t, tone.seconds);
  }
  return out;
}

Samples SoundSynth::Chord(const std::vector<float>& hz, Tone shape) {
  Samples out;
  for (float f : hz) {
    shape.startHz = shape.endHz = f;
    // Dividing by the root of the note count keeps chords of different sizes near the same
    // loudness; three notes get 0.58 each.
    MixInto(out, Render(shape), 0, 1.0f / std::sqrt(static_cast<float>(hz.size())));
  }
  return out;
}

void SoundSynth::MixInto(Samples& dst, const Samples& src, float offsetSeconds, float gain,
                         bool wrap) {
  // Negative offsets count as 0.
  size_t offset = static_cast<size_t>(std::max(0.0f, offsetSeconds) * Rate);
  if (wrap && !dst.empty()) {
    for (size_t i = 0; i < src.size(); ++i) dst[(offset + i) % dst.size()] += src[i] * gain;
    return;
  }
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void SoundSynth::Normalize(Samples& s, float peak) {
  float max = 0;
  for (float v : s) max = std::max(max, std::fabs(v));
  // Near-silence is left alone, as dividing by its peak would blow it up.
  if (max <= 1e-6f) return;
  float k = peak / max;
  for (float& v : s) v *= k;
}

AudioClipPtr SoundSynth::MakeClip(std::string_view name, Samples samples, float peak) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->frequency = Rate;
  clip->channels = 1;
  Normalize(samples, peak);
  clip->samples = std::move(samples);
  return clip;
}
