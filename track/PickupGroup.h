#pragma once
// A coin row or a pickup spot on a segment. It steps its pickups in one pass each physics step,
// with its own place in the world worked out once for all of them, instead of every coin walking
// up through the row, the segment and the track on its own. A pickup that has left the group (a
// coin on its way to a magnet) steps itself.

#include <vector>

#include "engine/core/Component.h"

class ItemInformation;

class PickupGroup : public Component {
 public:
  // Takes in the pickups among its children; they are there once the building code returns.
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  std::vector<Ref<ItemInformation>> items_;
};
