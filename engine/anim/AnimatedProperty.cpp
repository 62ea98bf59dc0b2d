/*
 * Keeps one program-wide table that pairs a property name with a function writing sampled floats
 * into a GameObject. Find hands out pointers into the table, and Register overwrites a same-named
 * entry in place, so pointers taken earlier reach the new function.
 */
#include "engine/anim/AnimatedProperty.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/GameObject.h"

namespace {

// Mask 5 (binary 101) writes x and z and leaves y as it was.
void Write(Vector3& target, const float* values, unsigned mask) {
  for (int i = 0; i < 3; ++i)
    if (mask & (1u << i)) target[i] = values[i];
}

void ApplyPosition(GameObject& target, const float* values, unsigned mask) {
  Write(target.transform->localPosition, values, mask);
}

void ApplyScale(GameObject& target, const float* values, unsigned mask) {
  Write(target.transform->localScale, values, mask);
}

void ApplyEuler(GameObject& target, const float* values, unsigned mask) {
  Vector3 euler{};
  // The target stores a quaternion, so angles without a curve must be read back before it is
  // rebuilt. Mask 7 covers all three, which makes the read needless.
  if (mask != 7u) euler = target.transform->localEulerAngles();
  Write(euler, values, mask);
  target.transform->localRotation = Quaternion::Euler(euler);
}

void ApplyActive(GameObject& target, const float* values, unsigned mask) {
  bool on = values[0] >= 0.5f;
  // Sampling can give the same value many times, so SetActive is called only on a change.
  if (target.activeSelf() != on) target.SetActive(on);
}

// A deque keeps the addresses that tracks hold when more properties are registered.
std::deque<AnimatedProperty>& Registry() {
  static std::deque<AnimatedProperty> registry = {
      {std::string(AnimatedProperties::LocalPosition), 3, ApplyPosition},
      {std::string(AnimatedProperties::LocalEulerAngles), 3, ApplyEuler},
      {std::string(AnimatedProperties::LocalScale), 3, ApplyScale},
      {std::string(AnimatedProperties::Active), 1, ApplyActive},
  };
  return registry;
}

}  // namespace

const AnimatedProperty& AnimatedProperty::Register(const AnimatedProperty& given) {
  AnimatedProperty property = given;
  // A count of 0 becomes 1 and 6 becomes 4.
  property.channels = std::clamp(property.channels, 1, MaxChannels);
  for (AnimatedProperty& existing : Registry())
    if (existing.name == property.name) {
      existing = property;
      return existing;
    }
  Registry().push_back(property);
  return Registry().back();
}

const AnimatedProperty* AnimatedProperty::Find(std::string_view name) {
  for (const AnimatedProperty& p : Registry())
    if (p.name == name) return &p;
  return nullptr;
}
