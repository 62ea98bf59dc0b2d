#pragma once
// The sky trail and the pickup effects. While the runner flies (trampoline launch, rocket, cable
// ride) a trail of pooled coins is laid far ahead at flight height, lane after lane with a single
// half-way coin marking each lane change, and now and then power-ups beside it; every trail object
// rides the last laid segment, so it comes toward the runner with the track. The first step
// without a flight hides the whole trail once. The same pool object holds the pooled effects of
// coins appearing, coins taken and other pickups taken; an effect is reused once it has stopped.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class ParticleSystem;
class PlayParticle;

class HighItemsController : public Component {
 public:
  float heighItems = 50;
  float farMaxItems = 27;
  Vector2 rangeChange{15, 30};
  int percentItems = 5;
  std::vector<Ref<GameObject>> listCoins;
  std::vector<Ref<GameObject>> listItems;
  std::vector<Ref<GameObject>> listParCoins;
  std::vector<Ref<GameObject>> listParEatCoins;
  std::vector<Ref<GameObject>> listParEatItems;
  bool lockAllItem = true;
  int oldIndexCoins = 0;
  int runCoinLane = 0;
  int totalCoinLane = 15;
  int indexLane = 0;
  int oldLane = 0;
  float distance = 5;

  // The generator on the registry's pool object, or nullptr.
  static HighItemsController* Pool();

  void Awake() override;
  void FixedUpdate() override;
  // Hides every trail coin and power-up.
  void ResetAllItems();
  // The coin-appear effect under parent, at its origin.
  void PlayEffectCoin(Transform* parent);
  // The coin-taken and the pickup-taken effects at a point.
  void PlayEffectEatCoins(Vector3 point);
  void PlayEffectEatItems(Vector3 point);

 private:
  void LayTrail();
  // Shows a trail object at (x, heighItems, farMaxItems) under the last laid segment.
  void Lay(GameObject& object, float x);
  void LayItemsBeside();
  void NewLaneRun(bool changeLane);
  int FirstHiddenCoin() const;
  static PlayParticle* FreeEffect(const std::vector<Ref<GameObject>>& pool);
  std::vector<int> candidates_;  // kept: no allocation once grown
};
