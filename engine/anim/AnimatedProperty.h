#pragma once
// What an animation track writes: a named property of up to four float channels and the way
// sampled channels reach the target object. Transform placement and activation are built in;
// other libraries (UI widgets) register their own properties by name.

#include <string>
#include <string_view>

class GameObject;

struct AnimatedProperty {
  static constexpr int MaxChannels = 4;

  std::string name;
  int channels = 1;
  // Writes the channels whose bit is set in mask; the others keep the target's value.
  void (*apply)(GameObject& target, const float* values, unsigned mask) = nullptr;

  // Registers or replaces a property under its name; returns the stored one.
  static const AnimatedProperty& Register(const AnimatedProperty& property);
  // nullptr when no property has that name.
  static const AnimatedProperty* Find(std::string_view name);
};

// Names of the built-in properties. Rotation is Euler degrees (applied z, x, y), so a curve can
// spin past 360; active is on when the value is 0.5 or more.
struct AnimatedProperties {
  static constexpr std::string_view LocalPosition = "localPosition";
  static constexpr std::string_view LocalEulerAngles = "localEulerAngles";
  static constexpr std::string_view LocalScale = "localScale";
  static constexpr std::string_view Active = "active";
};
