#pragma once
// The record on every track segment: its code, length along z (its origin is its centre), the
// alternatives that may replace it when scheduled and whether a resumed track may start on it.
// The segment's contents (barriers, coins, pickups) and their reset come with the segments work;
// GetStart and Restart are their hooks.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TerrainInformation : public Component {
 public:
  std::string codeTerrain = "A00";
  float lengthTerrain = 5;
  std::vector<std::string> listTerrainRan;
  int percentRan = 0;
  bool supportMenu = true;
  // The decorations on both sides (hidden at the lowest effect level).
  Ref<GameObject> objectTwoSide;

  // Collects the contents and remembers their places; called once when the pool makes the copy.
  void GetStart() {}
  // Resets the contents when the segment is laid; handleSafe spreads the work over frames.
  void Restart(bool handleSafe) {}
};
