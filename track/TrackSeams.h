#pragma once
// Where the track calls into work that lands separately: the run flow's bonus-road message, the
// runner's ground probe, the preference store and web picture requests.
// Each call keeps its place and its arguments here so that wiring it is a one-line change.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "runner/HeroTypes.h"

class GameObject;

struct TrackSeams {
  // Modules::ShowMessageBonusRoad(kind) of the run flow; remembers the kind asked for until then.
  static void ShowMessageBonusRoad(int kind);
  static inline int lastBonusRoadMessage = -1;
  // HeroController::GetGroundNear: the height of the ground under the runner (0 without one).
  static float GroundNearRunner();
  static inline std::function<float()> groundProbe;
  // SaveIndexTypeTerrain, SaveIndexRunTerrain, SavePointRunTerrain, SavePointHeroTerrain and
  // SaveCodeRunTerrain of the saved progress; unwired, the fields alone are updated.
  static void SaveTrackPosition();
  static inline std::function<void()> saveTrackPosition;
  // What the pursuer copies of the runner (HeroController): its posture and the point of its last
  // settled lane. Unwired, or with no runner, the runner reads as running on the middle lane.
  struct RunnerPose {
    StatusHero statusHero = StatusHero::run;
    Vector3 oldPointBefore{};
  };
  static RunnerPose PoseOfRunner();
  static inline std::function<RunnerPose()> runnerPose;
};

// A picture download in flight. The web layer fills it in the frame loop when the transfer ends;
// the track only polls it.
struct PictureRequest {
  bool isDone = false;
  std::string error;
  Image picture;
};

struct PictureRequests {
  using Starter = std::function<std::shared_ptr<PictureRequest>(const std::string& url)>;
  // Installs the web layer's downloader; without one every request fails at once.
  static void SetStarter(Starter starter);
  static std::shared_ptr<PictureRequest> Start(const std::string& url);
};
