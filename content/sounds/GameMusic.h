#pragma once
// The two looping tracks: bass, arpeggio, melody and drums over a four-chord progression.
// Each loop is a whole number of bars, and notes ringing past the end wrap to the start, so the
// loop point cannot be heard.

#include "content/sounds/SoundSynth.h"

struct GameMusic {
  static Samples Background();  // 120 beats a minute, 8 bars
  static Samples BonusRoad();   // 150 beats a minute, 8 bars, brighter
};
