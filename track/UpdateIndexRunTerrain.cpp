// The save of the track position behind Modules::UpdateIndexRunTerrain; it lives with the track
// because it asks the track controller on the main camera where the track stands.

#include "engine/render/Camera.h"
#include "state/Modules.h"
#include "track/TerrainController.h"
#include "track/TrackSeams.h"

void TerrainController::UpdateIndexRunTerrain() {
  using M = Modules;
  TerrainController* track = Main();
  if (!track) return;
  TerrainPoint point = track->GetPointRunTerrain();
  // A position that cannot be resumed is not stored; the previous one stays.
  if (Mathf::RoundToInt(point.y) < 0) return;
  M::indexTypeTerrain = Mathf::RoundToInt(point.x);
  M::indexRunTerrain = Mathf::RoundToInt(point.y);
  M::pointRunTerrain = point.z;
  M::pointHeroTerrain = point.w;
  M::listCodeTerrain = track->listCodeTerrain;
  TrackSeams::SaveTrackPosition();
}
