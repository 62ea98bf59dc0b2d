#pragma once
// The pool of other objects: the sky trail's coins and power-ups and the pooled pickup effects,
// on one object that survives scene loads; and the three coin magnets the runner carries.

class GameObject;

struct PickupPool {
  // The pool object with its sky trail generator; trailHeight is where the trail floats (the
  // runner's flight height plus half its body).
  static GameObject* Build(float trailHeight);
  // The magnets of the magnet power-up, the power shoes and the hoverboard, under the runner.
  static void AddMagnets(GameObject& runner);

  static constexpr int kTrailCoins = 16;
  static constexpr int kAppearEffects = 12;
  static constexpr int kCoinEffects = 10;
  static constexpr int kItemEffects = 4;
};
