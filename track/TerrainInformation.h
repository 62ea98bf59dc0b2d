#pragma once
// The record on every track segment: its code, length along z (its origin is its centre), the
// alternatives that may replace it when scheduled and whether a resumed track may start on it;
// and its contents. Display objects (barriers and pickups) are shown and restarted every time the
// segment is laid, instead-objects (stand-ins a failed appearance roll shows) are hidden; both go
// back to the local places they were authored at. A segment laid far ahead spreads that work over
// the following frames.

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
  Ref<GameObject> containDisplays;  // direct children are display objects
  Ref<GameObject> containInsteads;  // direct children are instead-objects
  Ref<GameObject> coinDisplays;     // grandchildren are display objects
  Ref<GameObject> coinInsteads;     // grandchildren are instead-objects
  std::vector<Ref<GameObject>> listObjectChilds;
  std::vector<GameObject*> listDisplays;
  std::vector<GameObject*> listInsteads;
  std::vector<Vector3> listOriginPointDisplays;
  std::vector<Vector3> listOriginPointInsteads;
  int runReset = 0;
  int typeReset = 0;
  bool startReset = false;
  int handelPerTime = 10;

  // Collects the contents and remembers their places; called once when the pool makes the copy.
  void GetStart();
  // Resets the contents when the segment is laid; handleSafe spreads the work over frames.
  void Restart(bool handleSafe);
  // Advances a spread reset under way.
  void Update() override;

  // Shows a display object and restarts its barrier or pickup.
  static void RestartDisplay(GameObject& display);
  // Shows what stands in for a barrier or pickup whose roll failed and restarts it: a barrier, a
  // pickup, or a group of pickups.
  static void ShowReplacement(GameObject& other);

 private:
  void HideInstead(int index);
  void ShowDisplay(int index);
};
