/*
 * Starts the segment pool, then polls it each frame and loads the next scene once GetPercent
 * reaches 1.
 */
#include "game/TrackLoading.h"

#include "engine/core/Scene.h"
#include "state/Modules.h"
#include "track/CreatePoolTerrains.h"

namespace {
CreatePoolTerrains* Pool() {
  GameObject* pool = Modules::poolTerrains.Get();
  return pool ? pool->GetComponent<CreatePoolTerrains>() : nullptr;
}
}  // namespace

void TrackLoading::Start() {
  if (CreatePoolTerrains* pool = Pool()) pool->CallStart();
}

void TrackLoading::Update() {
  CreatePoolTerrains* pool = Pool();
  if (loading_ || !pool || pool->GetPercent() < 1) return;
  // Latched before the request, so later frames cannot ask for the scene again while it loads.
  loading_ = true;
  SceneManager::LoadSceneAsync(nextScene);
}
