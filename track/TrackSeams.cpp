/*
 * Passes track calls on to optional hooks, falling back to a default value, no action or a failed
 * request where a hook is empty.
 */
#include "track/TrackSeams.h"

void TrackSeams::ShowMessageBonusRoad(int kind) {
  lastBonusRoadMessage = kind;
}

float TrackSeams::GroundNearRunner() {
  return groundProbe ? groundProbe() : 0;
}

void TrackSeams::SaveTrackPosition() {
  if (saveTrackPosition) saveTrackPosition();
}

TrackSeams::RunnerPose TrackSeams::PoseOfRunner() {
  return runnerPose ? runnerPose() : RunnerPose{};
}

namespace {
// Built on first use, so installing a starter during another file's static initialization still
// works.
PictureRequests::Starter& CurrentStarter() {
  static PictureRequests::Starter starter;
  return starter;
}
}  // namespace

void PictureRequests::SetStarter(Starter starter) {
  CurrentStarter() = std::move(starter);
}

std::shared_ptr<PictureRequest> PictureRequests::Start(const std::string& url) {
  if (CurrentStarter()) return CurrentStarter()(url);
  // Returned already done, so a caller polling isDone meets the error instead of waiting forever.
  auto failed = std::make_shared<PictureRequest>();
  failed->isDone = true;
  failed->error = "web requests are not available";
  return failed;
}
