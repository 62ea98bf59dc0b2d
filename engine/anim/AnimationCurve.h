#pragma once
// A key-framed float over time. Between keys the value is linear, held (for on/off values) or
// eased; before the first key and after the last it holds the end values.

#include <vector>

struct Keyframe {
  float time = 0;
  float value = 0;
};

class AnimationCurve {
 public:
  enum class Interpolation { Linear, Constant, Smooth };

  AnimationCurve() = default;
  AnimationCurve(std::vector<Keyframe> keys, Interpolation mode = Interpolation::Linear);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value);

  // Keys stay sorted by time; a key at an existing time replaces it.
  void AddKey(float time, float value);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float lastTime() const { return keys_.empty() ? 0 : keys_.back().time; }
  Interpolation interpolation = Interpolation::Linear;

  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};
