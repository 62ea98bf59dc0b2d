/*
 * Composes two tracks from small tables and renders them to raw samples. Each public method fills
 * a Song with a tempo, one chord per bar and a two-bar melody, and hands it to Render, which owns
 * the sequencing. Render lays out a silent buffer of the full length first, then mixes bass, hat,
 * arpeggio, drums and lead into it, bar by bar, through SoundSynth. Levels may pass 1 where voices
 * pile up, as nothing here limits them; scaling to a peak is left to whoever makes the clip.
 */
#include "content/sounds/GameMusic.h"

namespace {

using S = SoundSynth;

struct Chord {
  int root;  // semitones from A4
  bool minor;
};

struct Song {
  float bpm;
  std::vector<Chord> bars;
  // Render reads indices 0 to 15, so it needs sixteen entries.
  std::vector<int> melody;  // scale steps per eighth note over two bars; -99 rests
  int melodyOctave;
  Wave lead;
};

Tone Shape(Wave wave, float hz, float seconds, Envelope env, float volume) {
  Tone t;
  t.wave = wave;
  t.startHz = t.endHz = hz;
  t.seconds = seconds;
  t.envelope = env;
  t.volume = volume;
  return t;
}

Samples Render(const Song& song) {
  const float beat = 60.0f / song.bpm;
  const float eighth = beat / 2, sixteenth = beat / 4;
  // The buffer gets its final length here, because wrapped mixing never grows it: eight bars at
  // 120 beats a minute give 16 seconds.
  Samples out = S::Silence(beat * 4 * static_cast<float>(song.bars.size()));
  const Samples kick = S::Render([&] {
    Tone t = Shape(Wave::Sine, 130, 0.16f, {0.002f, 0.08f, 0.3f, 0.05f}, 1.0f);
    t.endHz = 40;
    return t;
  }());
  const Samples snare = S::Render([&] {
    // Noise has no pitch; the 2 here and the 3 of the hat only change the seed of the noise.
    Tone t = Shape(Wave::Noise, 2, 0.14f, {0.002f, 0.05f, 0.25f, 0.06f}, 0.55f);
    t.lowpass = 0.5f;
    return t;
  }());
  const Samples hat = S::Render([&] {
    Tone t = Shape(Wave::Noise, 3, 0.04f, {0.001f, 0.02f, 0.2f, 0.015f}, 0.2f);
    t.lowpass = 0.95f;
    return t;
  }());
  const int majorScale[] = {0, 2, 4, 5, 7, 9, 11};
  for (size_t bar = 0; bar < song.bars.size(); ++bar) {
    const Chord c = song.bars[bar];
    const float start = beat * 4 * static_cast<float>(bar);
    const int third = c.minor ? 3 : 4;
    for (int e = 0; e < 8; ++e) {
      float at = start + eighth * e;
      // Bass sits two octaves under the chord's root; the fourth and eighth notes of a bar jump up
      // a fifth (7 semitones).
      Tone bass = Shape(Wave::Square, S::Note(c.root - 24 + (e % 4 == 3 ? 7 : 0)), eighth * 0.9f,
                        {0.003f, 0.06f, 0.6f, 0.03f}, 0.5f);
      bass.duty = 0.25f;
      bass.lowpass = 0.25f;
      S::MixInto(out, S::Render(bass), at, 1, true);
      S::MixInto(out, hat, at, 1, true);
    }
    const int arp[] = {0, third, 7, 12, 7, third, 0, 7};
    for (int s = 0; s < 16; ++s) {
      Tone t = Shape(Wave::Triangle, S::Note(c.root + arp[s % 8]), sixteenth * 0.9f,
                     {0.002f, 0.04f, 0.4f, 0.02f}, 0.25f);
      S::MixInto(out, S::Render(t), start + sixteenth * s, 1, true);
    }
    for (int b = 0; b < 4; ++b)
      S::MixInto(out, b % 2 == 0 ? kick : snare, start + beat * b, 1, true);
    // The melody pattern spans two bars.
    for (int e = 0; e < 8; ++e) {
      int step = song.melody[(bar % 2) * 8 + e];
      if (step == -99) continue;
      // Steps -7 to -1 belong to the octave below. The double modulo keeps the degree within 0 to
      // 6, so step -1 gives degree 6 there.
      int octave = step < 0 ? -1 : step / 7;
      int degree = ((step % 7) + 7) % 7;
      // The first bar's root serves as the key, and -9 is C. For Background (root -9), step 4
      // gives -9 + 12 + 0 + 7 + 0 = 10, a G.
      float hz = S::Note(-9 + song.melodyOctave * 12 + octave * 12 + majorScale[degree] +
                         (song.bars[0].root + 9));
      Tone t = Shape(song.lead, hz, eighth * 0.85f, {0.005f, 0.08f, 0.5f, 0.04f}, 0.35f);
      t.duty = 0.5f;
      t.vibratoHz = 5;
      t.vibratoDepth = 0.004f;
      S::MixInto(out, S::Render(t), start + eighth * e, 1, true);
    }
  }
  return out;
}

}  // namespace

Samples GameMusic::Background() {
  // C, G, A minor, F, twice.
  Song song{120,
            {{-9, false},
             {-14, false},
             {-12, true},
             {-16, false},
             {-9, false},
             {-14, false},
             {-12, true},
             {-16, false}},
            {4, -99, 4, 5, 7, -99, 5, 4, 2, -99, 2, 4, 1, -99, -99, -99},
            1,
            Wave::Square};
  return Render(song);
}

Samples GameMusic::BonusRoad() {
  // D, A, B minor, G, twice, faster and a step higher.
  Song song{150,
            {{-7, false},
             {-12, false},
             {-10, true},
             {-14, false},
             {-7, false},
             {-12, false},
             {-10, true},
             {-14, false}},
            {0, 2, 4, 7, 9, 7, 4, 2, 4, 4, 7, -99, 5, 4, 2, -99},
            1,
            Wave::Triangle};
  return Render(song);
}
