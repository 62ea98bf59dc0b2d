#pragma once
// A coin magnet. The magnet power-up pulls every shown coin within its radius toward its own
// object; the power shoes and the hoverboard pull only the coins the runner passes over (its
// lane, below and behind it) toward the runner. Each searches at most ten times a second, and only
// while its source is worn: the shoes and the board leave the coins to the magnet power-up when
// it is on, the board also to the shoes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "state/TypeItems.h"

class Collider;

class MagnetController : public Component {
 public:
  float radiusMagnet = 10;
  float speedMove = 0.1f;
  float radiusEnd = 0.1f;
  TypeMagnet typeMagnet = TypeMagnet::magnet;
  float oldTime = 0;

  void FixedUpdate() override;
  // Starts pulling coinSet toward objectFollow.
  void SetupCoins(GameObject& coinSet, GameObject& objectFollow);
  // Whether the source this magnet belongs to is worn and lets it pull.
  bool SourceActive() const;

  static constexpr float kSearchPeriod = 0.1f;

 private:
  std::vector<Collider*> found_;  // kept between searches: no allocation once grown
};
