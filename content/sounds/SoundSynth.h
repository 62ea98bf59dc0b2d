#pragma once
// Builds sounds from parameters: tones and sweeps of simple waves, filtered noise bursts and
// chords, each shaped by an envelope, mixed at offsets into one buffer. Mono at Rate.

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack and decay to the sustain level, release over the last seconds of the sound.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

struct Tone {
  Wave wave = Wave::Square;
  float startHz = 440;
  float endHz = 440;  // exponential sweep from startHz
  float seconds = 0.1f;
  float volume = 1;
  Envelope envelope;
  float vibratoHz = 0;
  float vibratoDepth = 0;  // fraction of the frequency
  float duty = 0.5f;       // square waves
  float lowpass = 1;       // 1 passes everything; smaller is darker (noise mostly)
};

using Samples = std::vector<float>;

struct SoundSynth {
  static constexpr int Rate = 22050;

  static Samples Render(const Tone& tone);
  // Notes of one chord, played together.
  static Samples Chord(const std::vector<float>& hz, Tone shape);
  // Adds src into dst at offset seconds, growing dst; with wrap, what passes the end of dst
  // comes in again at its start (seamless loops).
  static void MixInto(Samples& dst, const Samples& src, float offsetSeconds, float gain = 1,
                      bool wrap = false);
  static Samples Silence(float seconds);
  // Scales to the given peak (no change for silence).
  static void Normalize(Samples& s, float peak);
  static AudioClipPtr MakeClip(std::string_view name, Samples samples, float peak = 0.8f);
  // Equal-tempered frequency of a note counted in semitones from A4 (440 Hz).
  static float Note(int semitonesFromA4);
};
