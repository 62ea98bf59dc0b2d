#include "engine/core/Random.h"

namespace {
// splitmix64 seeds xoshiro256**, which is fast, small and the same on every platform.
uint64_t state[4];

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

struct Seeder {
  Seeder() { Random::InitState(0x5eed); }
} seeder;
}  // namespace

void Random::InitState(uint64_t seed) {
  for (auto& s : state) s = SplitMix(seed);
}

uint64_t Random::NextBits() {
  uint64_t result = Rotl(state[1] * 5, 7) * 9;
  uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw uniform for any span.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t bits;
  do bits = NextBits();
  while (bits >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(bits % span));
}

float Random::value() {
  // 24 bits over 2^24 - 1 so that both ends are reachable.
  return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}
