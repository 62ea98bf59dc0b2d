// The registry's save of the track position; it lives with the track because it asks the track
// controller on the main camera where the track stands.

#include "engine/render/Camera.h"
#include "state/Modules.h"
#include "track/TerrainController.h"
#include "track/TrackSeams.h"

void Modules::UpdateIndexRunTerrain() {
  Camera* camera = Camera::main();
  TerrainController* track = camera ? camera->GetComponent<TerrainController>() : nullptr;
  if (!track) return;
  TerrainPoint point = track->GetPointRunTerrain();
  // A position that cannot be resumed is not stored; the previous one stays.
  if (Mathf::RoundToInt(point.y) < 0) return;
  indexTypeTerrain = Mathf::RoundToInt(point.x);
  indexRunTerrain = Mathf::RoundToInt(point.y);
  pointRunTerrain = point.z;
  pointHeroTerrain = point.w;
  listCodeTerrain = track->listCodeTerrain;
  TrackSeams::SaveTrackPosition();
}
