#pragma once
// Measures tones in mixed output: test clips and the strength of one frequency.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

inline AudioClipPtr SineClip(float hz, float seconds, int rate = 44100, const char* name = "Sine") {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->frequency = rate;
  clip->samples.resize(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = 0.5f * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / rate);
  return clip;
}

// Relative strength of hz in the left channel of interleaved stereo frames (Goertzel).
inline double Strength(const std::vector<float>& stereo, int rate, double hz) {
  const size_t frames = stereo.size() / 2;
  const double w = 2 * 3.14159265358979 * hz / rate;
  const double k = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < frames; ++i) {
    double s = stereo[2 * i] + k * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  double power = s1 * s1 + s2 * s2 - k * s1 * s2;
  return std::sqrt(std::max(power, 0.0)) / static_cast<double>(frames);
}
