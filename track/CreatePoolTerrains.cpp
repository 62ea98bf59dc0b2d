#include "track/CreatePoolTerrains.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "track/TerrainInformation.h"
#include "track/TrackContentCheck.h"

void CreatePoolTerrains::Start() {
  DontDestroyOnLoad(gameObject);
}

void CreatePoolTerrains::CallStart() {
  indexI = indexJ = totalObject = runTime = 0;
  listTerrainNow = {};
  listUseTerrain.clear();
  for (const ListCodeTerrain& scene : listSceneTerrain)
    totalObject += static_cast<int>(scene.listTerrain.size());
  mesStart = true;
  CloseFinishedScenes();
}

float CreatePoolTerrains::GetPercent() const {
  // Nothing to build counts as built, so a loading screen never waits on 0 / 0.
  if (totalObject <= 0) return 1;
  return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

const Template* CreatePoolTerrains::FindTemplate(const std::string& code) const {
  for (const Template* t : listTypeTerrain)
    if (t && t->name == code) return t;
  return nullptr;
}

void CreatePoolTerrains::FixedUpdate() {
  if (mesStart && runTime < totalObject) BuildOne();
}

void CreatePoolTerrains::BuildOne() {
  const std::string& code = listSceneTerrain[indexI].listTerrain[indexJ];
  const Template* recipe = FindTemplate(code);
  GameObject* clone = recipe ? Instantiate(*recipe, transform) : nullptr;
  TerrainInformation* record = clone ? clone->GetComponent<TerrainInformation>() : nullptr;
  if (!record || record->codeTerrain != code) {
    // Content is checked before loading; this stops a bad entry from corrupting the scene lists.
    Log::Error("track pool: no segment template with the code \"" + code + "\"");
    if (clone) Destroy(clone);
    mesStart = false;
    return;
  }
  record->GetStart();
  if (std::string error = CheckSegmentContents(*record); !error.empty()) {
    // A barrier the runner could not read, or lights and stand-ins it does not own.
    Log::Error("track pool: " + error);
    Destroy(clone);
    mesStart = false;
    return;
  }
  clone->SetActive(false);
  listTerrainNow.push_back(record);
  ++runTime;
  ++indexJ;
  CloseFinishedScenes();
  if (runTime == totalObject) ReservePhysics();
}

void CreatePoolTerrains::ReservePhysics() const {
  PhysicsWorld* physics = PhysicsWorld::Find();
  if (!physics) return;
  // Every segment of the pool live at once is more than a run lays, so the run never grows it.
  std::vector<Collider*> pooled;
  gameObject->GetComponentsInChildren<Collider>(pooled, true);
  physics->ReserveColliders(pooled.size() + physics->colliders().size());
}

void CreatePoolTerrains::CloseFinishedScenes() {
  while (indexI < static_cast<int>(listSceneTerrain.size()) &&
         indexJ >= static_cast<int>(listSceneTerrain[indexI].listTerrain.size())) {
    listUseTerrain.emplace_back(std::move(listTerrainNow));
    listTerrainNow = {};
    ++indexI;
    indexJ = 0;
  }
}
