/*
 * Fills in the hooks through which the track code reaches the runner, the saved track position and
 * picture downloads. The runner is looked up at each call, so the hooks can be set before there is
 * one. A picture request is handed back at once, still unfinished, while a coroutine on a host
 * object waits for the web request and then fills in the result.
 */
#include "game/TrackSeamWiring.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/WebRequest.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "state/RunSeams.h"
#include "track/TerrainController.h"
#include "track/TrackSeams.h"

namespace {
// Avatars are small: anything larger is refused before it is decoded.
constexpr PictureLimits kAvatarLimits{256u << 10, 512, 512};

// Hands finished downloads to the track's requests, in the frame loop; it survives scene loads.
class PictureDownloads : public Component {
 public:
  static PictureDownloads& Get() {
    if (Ref<PictureDownloads>& live = Live(); live) return *live;
    GameObject* host = GameObject::Create("PictureDownloads");
    DontDestroyOnLoad(host);
    Live() = host->AddComponent<PictureDownloads>();
    return *Live();
  }

  std::shared_ptr<PictureRequest> Start(const std::string& url) {
    auto request = std::make_shared<PictureRequest>();
    // A copy of the shared settings, so the avatar limits apply to this download alone.
    WebSettings limits = WebRequest::settings;
    limits.pictureLimits = kAvatarLimits;
    limits.maxBodyBytes = kAvatarLimits.maxBytes;
    StartRoutine(Fill(WebRequest::GetPicture(url, limits), request));
    return request;
  }

 private:
  static Ref<PictureDownloads>& Live() {
    static Ref<PictureDownloads> live;
    return live;
  }
  // Both parameters are taken by value: the coroutine's frame then keeps them alive across the
  // wait, after Start has returned.
  static Routine Fill(WebRequestPtr web, std::shared_ptr<PictureRequest> out) {
    co_await web->Wait();
    out->error = web->error();
    if (out->error.empty()) out->picture = web->picture();
    // Set after error and picture, so a caller that polls isDone finds the result complete.
    out->isDone = true;
    web->Release();
  }
};
}  // namespace

void WireTrackSeams() {
  TrackSeams::groundProbe = [] {
    HeroController* runner = HeroController::Main();
    return runner ? runner->GetGroundNear() : 0.0f;
  };
  TrackSeams::runnerPose = [] {
    HeroController* runner = HeroController::Main();
    if (!runner) return TrackSeams::RunnerPose{};
    return TrackSeams::RunnerPose{runner->statusHero, runner->oldPointBefore};
  };
  RunSeams::updateIndexRunTerrain = &TerrainController::UpdateIndexRunTerrain;
  TrackSeams::saveTrackPosition = [] {
    Modules::SaveIndexTypeTerrain();
    Modules::SaveIndexRunTerrain();
    Modules::SavePointRunTerrain();
    Modules::SavePointHeroTerrain();
    Modules::SaveCodeRunTerrain();
  };
  PictureRequests::SetStarter(
      [](const std::string& url) { return PictureDownloads::Get().Start(url); });
}
