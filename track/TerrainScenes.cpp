// Rebuilding the track for a run, switching scenes and the reversed bonus scene, and the two
// speed ramps.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "state/Modules.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
void SetActiveIfAny(const Ref<GameObject>& object, bool value) {
  if (GameObject* o = object.Get()) o->SetActive(value);
}
}  // namespace

void TerrainController::HideDisplayed() {
  for (TerrainInformation* seg : listShowTerrain) seg->gameObject->SetActive(false);
  listShowTerrain.clear();
}

void TerrainController::ResetTerrain() {
  CancelInvoke("UpdateSpeedBack");
  CancelInvoke("UpdateSpeedMap");
  oldIndexScenesNow = -1;
  SetActiveIfAny(Modules::panelFakeCity, true);
  maxShowTerrainFront = originMaxShowFront;
  maxShowTerrainBack = originMaxShowBack;

  indexScenesNow = Modules::indexTypeTerrain;
  runCodeTerrain = Modules::indexRunTerrain;
  pointCodeTerrain = Modules::pointRunTerrain;
  runFront = 1;
  listCodeTerrain = Modules::listCodeTerrain;
  int scenes = poolTerrains ? static_cast<int>(poolTerrains->listUseTerrain.size()) : 0;
  if (indexScenesNow < 0 || indexScenesNow >= scenes || runCodeTerrain < 0) {
    // A saved position this content cannot resume (the content changed): start the first scene.
    Log::Warning("track: saved position " + std::to_string(indexScenesNow) + "/" +
                 std::to_string(runCodeTerrain) + " does not exist; starting at the beginning");
    indexScenesNow = listIndexScenesNormal.empty() ? 0 : listIndexScenesNormal.front();
    runCodeTerrain = 0;
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
  }

  HideDisplayed();
  // The first segment is under the runner, so its contents are reset at once; so are the others
  // that reach into the stretch kept clear for the run's start, which may begin before a spread
  // reset is through (a train driving in is kept clear from further than still track).
  const float clearReach = 2 * Modules::rangeTakeOff;
  for (int i = 0; i < maxShowTerrainFront; ++i) {
    bool beyond = !listShowTerrain.empty() && listShowTerrain.back()->transform->position().z +
                                                      0.5f * listShowTerrain.back()->lengthTerrain >
                                                  clearReach;
    AddNewTerrain(beyond);
  }
  shownScore_ = shownDistance_ = -1;
  Invoke("UpdateSpeedMap", timeChangeSpeed);
}

int TerrainController::DrawOtherNormalScene(int current) const {
  // A uniform draw among the entries that differ, which is what drawing until one differs gives,
  // without looping forever on content with a single normal scene.
  int candidates =
      static_cast<int>(std::count_if(listIndexScenesNormal.begin(), listIndexScenesNormal.end(),
                                     [&](int s) { return s != current; }));
  if (candidates == 0) {
    Log::Error("track: no other normal scene to change to");
    return current;
  }
  int pick = Random::Range(0, candidates);
  for (int s : listIndexScenesNormal)
    if (s != current && pick-- == 0) return s;
  return current;
}

void TerrainController::SetNewScene(int indexScene) {
  SetActiveIfAny(Modules::panelFakeCity, true);
  maxShowTerrainFront = originMaxShowFront;
  maxShowTerrainBack = originMaxShowBack;
  runFront = 1;
  HideDisplayed();
  int entered = indexScenesNow;
  if (oldIndexScenesNow != -1) {
    indexScenesNow = oldIndexScenesNow;
    oldIndexScenesNow = -1;
  } else {
    indexScenesNow = indexScene < 0 ? DrawOtherNormalScene(entered) : indexScene;
  }
  pointCodeTerrain = 0;
  listCodeTerrain.clear();
  for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(true);
}

void TerrainController::SetBonusScene() {
  if (listIndexScenesBonus.empty() || !poolTerrains) return;
  SetActiveIfAny(Modules::panelFakeCity, false);
  maxShowTerrainFront = originMaxShowFront + 1;
  maxShowTerrainBack = originMaxShowBack + 1;
  oldSpeedGame = Modules::speedGame;
  Modules::speedGame = 0;
  runFront = -1;
  HideDisplayed();
  oldIndexScenesNow = indexScenesNow;
  indexScenesNow =
      listIndexScenesBonus[Random::Range(0, static_cast<int>(listIndexScenesBonus.size()))];
  pointCodeTerrain = 0;
  int length =
      indexScenesNow >= 0 && indexScenesNow < static_cast<int>(poolTerrains->listUseTerrain.size())
          ? static_cast<int>(poolTerrains->listUseTerrain[indexScenesNow].listTerrain.size())
          : 0;
  runCodeTerrain = length - 1;
  listCodeTerrain.clear();
  // From the last code at z = 0 back toward -z.
  for (int i = 0; i < maxShowTerrainBack; ++i) AddNewTerrain(true);
  Invoke("UpdateSpeedBack", Modules::timeShowChest);
}

void TerrainController::UpdateSpeedMap() {
  if (Modules::statusGame == StatusGame::play) {
    if (Modules::speedGame > Modules::maxSpeedGame) {
      Modules::speedGame = Modules::maxSpeedGame;
      return;
    }
    Modules::speedGame += stepSpeedMove;
  }
  Invoke("UpdateSpeedMap", timeChangeSpeed);
}

void TerrainController::UpdateSpeedBack() {
  Modules::speedGame += 0.75f;
  if (Modules::speedGame < 10) Invoke("UpdateSpeedBack", 0.25f);
}
