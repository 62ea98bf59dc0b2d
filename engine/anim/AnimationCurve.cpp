/*
 * Stores keys in time order and blends the two around the requested time. Keys enter only through
 * AddKey, even from the constructor, so Evaluate can rely on a binary search.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation mode)
    : interpolation(mode) {
  for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float value) {
  return AnimationCurve({{0, value}});
}

void AnimationCurve::AddKey(float time, float value) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == time)
    it->value = value;
  else
    keys_.insert(it, {time, value});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The returns above leave only times strictly inside the key range, so both next and the key
  // before it exist.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (interpolation == Interpolation::Constant) return a.value;
  float span = b.time - a.time;
  // With keys (1, 10) and (3, 20), time 1.5 gives u = 0.25: linear yields 12.5, while smooth eases
  // u to 0.15625 and yields 11.5625.
  float u = span > 0 ? (time - a.time) / span : 1;
  if (interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
  return a.value + (b.value - a.value) * u;
}
