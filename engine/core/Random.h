#pragma once
// One seedable source for every draw, so a seed replays a whole run.

#include <cstdint>

struct Random {
  static void InitState(uint64_t seed);
  // Integers in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Floats in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float value();
  static uint64_t NextBits();
};
