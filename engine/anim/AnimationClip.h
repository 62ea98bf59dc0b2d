#pragma once
// A clip: key-framed curves on properties of the animated object and its named descendants,
// plus events that call a method by name on the animated object at a given time.
// Clips are shared, read-only data; the players keep the play position.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"

enum class WrapMode { Once, Loop };

struct AnimationTrack {
  std::string path;  // name of a descendant (depth-first search); empty for the object itself
  const AnimatedProperty* property = nullptr;
  AnimationCurve curves[AnimatedProperty::MaxChannels];  // an empty curve leaves its channel alone
  unsigned mask = 0;                                     // channels that have a curve
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  Value argument;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds; grows to the last key or event as they are added
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // kept in time order

  // Sets the curve of one channel of a property on path; false (logged) for an unknown
  // property or channel.
  bool SetCurve(std::string_view path, std::string_view property, int channel,
                AnimationCurve curve);
  // Sets all three channels of a vector property from keyed vectors.
  bool SetVectorCurve(std::string_view path, std::string_view property,
                      const std::vector<std::pair<float, Vector3>>& keys,
                      AnimationCurve::Interpolation mode = AnimationCurve::Interpolation::Linear);
  void AddEvent(float time, std::string_view functionName, Value argument = {});
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Finds the descendant a track names: depth-first in child order, the object itself for "".
GameObject* FindAnimatedTarget(GameObject& root, std::string_view path);
