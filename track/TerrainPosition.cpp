// Where the track stands, so that the next run (and the menu behind it) resumes on the segments
// where the last run ended.

#include <algorithm>

#include "engine/core/Format.h"
#include "state/Modules.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"
#include "track/TrackSeams.h"

// Joins the codes in laying order, such as A00;B01;A02, because WantedAlternative takes one code
// off the front for each segment it is asked about.
void TerrainController::GetListCodeTerrainNow() {
  listCodeTerrain.clear();
  for (size_t i = 0; i < listShowTerrain.size(); ++i) {
    if (i) listCodeTerrain += ';';
    listCodeTerrain += listShowTerrain[i]->codeTerrain;
  }
}

TerrainPoint TerrainController::GetPointRunTerrain() {
  bool normal = std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(),
                          indexScenesNow) != listIndexScenesNormal.end();
  // Outside the normal scenes the caller gets a default point, and listCodeTerrain keeps what it
  // held.
  if (!normal || !poolTerrains ||
      indexScenesNow >= static_cast<int>(poolTerrains->listUseTerrain.size()))
    return {};
  const std::vector<TerrainInformation*>& inst =
      poolTerrains->listUseTerrain[indexScenesNow].listTerrain;
  float x = static_cast<float>(indexScenesNow);
  float w = TrackSeams::GroundNearRunner();
  listCodeTerrain.clear();
  // Steps back from the next position to lay to the one to resume at: 6 - 4 = 2. After a wrap, 1 -
  // 4 = -3 becomes 7 in a sequence of ten; the tutorial wraps at maxShowTerrainFront instead.
  int position = runCodeTerrain - maxShowTerrainFront;
  if (position < 0) position += IsTutorial() ? maxShowTerrainFront : static_cast<int>(inst.size());
  float y = static_cast<float>(position);

  if (listShowTerrain.size() >= 2) {
    int n = Mathf::RoundToInt(y);
    const TerrainInformation& first = *listShowTerrain[0];
    const TerrainInformation& second = *listShowTerrain[1];
    float secondZ = second.transform->position().z;
    // Positions are centres, so this asks whether the second segment's near edge is at least
    // destanShowMore ahead: length 40 and destanShowMore 10 need a centre at 30 or more.
    if (first.supportMenu &&
        (second.supportMenu || secondZ >= 0.5f * second.lengthTerrain + destanShowMore)) {
      GetListCodeTerrainNow();
      return {x, y, first.transform->position().z, w};
    }
    if (first.supportMenu) {
      GetListCodeTerrainNow();
      return {x, static_cast<float>(n), 0, 0};
    }
    // The nearest earlier segment a resumed track may start on; none gives a negative position.
    int found = -1;
    // The restore list stays empty here, as the displayed codes do not belong to the earlier
    // position. ResetTerrain answers a negative position by starting the first normal scene.
    for (int p = std::min(n - 1, static_cast<int>(inst.size()) - 1); p >= 0; --p)
      if (inst[p]->supportMenu) {
        found = p;
        break;
      }
    return {x, static_cast<float>(found), 0, 0};
  }
  if (listShowTerrain.size() == 1) {
    listCodeTerrain = listShowTerrain[0]->codeTerrain;
    return {x, y, listShowTerrain[0]->transform->position().z, w};
  }
  return {x, y, 0, w};
}
