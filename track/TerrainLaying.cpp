// Laying the next segment: the sequence position, the restore list, the chance of an
// alternative, and the placement at the end of the chain.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "state/Modules.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"
#include "track/TrackSeams.h"

void TerrainController::AddNewTerrain(bool handleSafe) {
  if (!poolTerrains || indexScenesNow < 0 ||
      indexScenesNow >= static_cast<int>(poolTerrains->listUseTerrain.size()))
    return;
  const std::vector<TerrainInformation*>& inst =
      poolTerrains->listUseTerrain[indexScenesNow].listTerrain;
  if (runCodeTerrain >= static_cast<int>(inst.size())) {
    // On the bonus road the sequence ends: the runner's bonus logic changes the scene.
    if (Modules::useBonus) return;
    runCodeTerrain = 0;
  } else if (runCodeTerrain < 0) {
    TurnForwardAfterBonus(handleSafe);
    return;
  }
  if (IsTutorial() && runCodeTerrain >= maxShowTerrainFront) runCodeTerrain = 0;
  if (inst.empty()) return;

  int k = runFront >= 1 ? ChooseReplacement(runCodeTerrain) : runCodeTerrain;
  Place(*inst[k], handleSafe);
  runCodeTerrain += runFront >= 1 ? 1 : -1;
}

void TerrainController::TurnForwardAfterBonus(bool handleSafe) {
  // The reversed bonus sequence is used up: run forward on from the segments on display.
  runCodeTerrain = static_cast<int>(listShowTerrain.size());
  std::reverse(listShowTerrain.begin(), listShowTerrain.end());
  CancelInvoke("UpdateSpeedBack");
  Modules::speedGame = oldSpeedGame;
  Modules::startBonusRoad = true;
  runFront = 1;
  AddNewTerrain(handleSafe);
  TrackSeams::ShowMessageBonusRoad(2);
}

int TerrainController::ChooseReplacement(int k) {
  const TerrainInformation& scheduled =
      *poolTerrains->listUseTerrain[indexScenesNow].listTerrain[k];
  const std::vector<std::string>& alt = scheduled.listTerrainRan;
  int target = -1;
  if (!listCodeTerrain.empty()) {
    target = WantedAlternative(alt);
  } else {
    int r = Random::Range(0, 100);
    if (!alt.empty() && r < scheduled.percentRan)
      target = Random::Range(0, static_cast<int>(alt.size()));
  }
  if (target < 0) return k;
  int found = FreeInstance(alt[target], k);
  return found >= 0 ? found : k;
}

int TerrainController::WantedAlternative(const std::vector<std::string>& alt) {
  // The first code of the restore list is consumed whether or not it can be laid.
  size_t cut = listCodeTerrain.find(';');
  std::string_view wanted = std::string_view(listCodeTerrain).substr(0, cut);
  int target = -1;
  for (size_t i = 0; i < alt.size(); ++i)
    if (alt[i] == wanted) {
      target = static_cast<int>(i);
      break;
    }
  if (cut == std::string::npos)
    listCodeTerrain.clear();
  else
    listCodeTerrain.erase(0, cut + 1);
  return target;
}

int TerrainController::FreeInstance(const std::string& code, int k) const {
  const std::vector<TerrainInformation*>& inst =
      poolTerrains->listUseTerrain[indexScenesNow].listTerrain;
  auto freeWithCode = [&](int p) {
    return inst[p]->codeTerrain == code && !inst[p]->gameObject->activeSelf();
  };
  // Positions k .. k + maxShowTerrainFront - 1 are the ones about to be laid.
  for (int p = 0; p < k; ++p)
    if (freeWithCode(p)) return p;
  for (int p = k + maxShowTerrainFront; p < static_cast<int>(inst.size()); ++p)
    if (freeWithCode(p)) return p;
  return -1;
}

void TerrainController::Place(TerrainInformation& seg, bool handleSafe) {
  float z = pointCodeTerrain;
  if (!listShowTerrain.empty()) {
    const TerrainInformation& last = *listShowTerrain.back();
    float sign = static_cast<float>(runFront);
    z = last.transform->position().z + sign * 0.5f * last.lengthTerrain +
        sign * 0.5f * seg.lengthTerrain;
  }
  seg.transform->SetPosition({0, 0, z});
  seg.gameObject->SetActive(true);
  seg.Restart(handleSafe);
  listShowTerrain.push_back(&seg);
}
