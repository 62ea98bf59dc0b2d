/*
 * Finds the track through the main camera and deactivates the active barriers in both object lists
 * of each shown segment. Without a camera or a track it does nothing, so it can be added early.
 */
#include "tests/support/KeepWayClear.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "track/BarrierController.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

void KeepWayClear::BeginFrame() {
  Camera* camera = Camera::main();
  auto* track = camera ? camera->GetComponent<TerrainController>() : nullptr;
  if (!track) return;
  for (const TerrainInformation* segment : track->listShowTerrain)
    for (const std::vector<GameObject*>* group : {&segment->listDisplays, &segment->listInsteads})
      for (GameObject* object : *group)
        if (object->activeSelf() && object->GetComponent<BarrierController>())
          object->SetActive(false);
}
