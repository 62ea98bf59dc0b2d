#include "tests/support/SharedState.h"

#include <optional>

#include "engine/app/CommandLine.h"
#include "engine/app/Input.h"
#include "engine/app/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/RenderPoses.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/WebRequest.h"
#include "game/PlatformWiring.h"
#include "pages/PageMainGame.h"
#include "platform/ads/Ads.h"
#include "runner/PickupDispatch.h"
#include "runner/RunnerSeams.h"
#include "state/Modules.h"
#include "state/RunSeams.h"
#include "state/SaveLoadData.h"
#include "state/SaveSeams.h"
#include "track/TrackSeams.h"

namespace {
constexpr uint64_t kTestSeed = 0x5eed;  // the seed the engine starts with
}  // namespace

void ResetSharedState() {
  // The game's own state.
  Modules::ResetAll();
  PageMainGame::startedAt = -1;
  PageMainGame::resetAt = -1;
  SaveLoadData::khoaBiMat = SaveLoadData::kDefaultKey;
  RunSeams::updateIndexRunTerrain = nullptr;
  SaveSeams::languageCode = nullptr;
  SaveSeams::languageSupported = nullptr;
  SaveSeams::noNameText = nullptr;
  RunnerSeams::Clear();
  PickupDispatch::Clear();
  TrackSeams::lastBonusRoadMessage = -1;
  TrackSeams::groundProbe = nullptr;
  TrackSeams::saveTrackPosition = nullptr;
  TrackSeams::runnerPose = nullptr;
  PictureRequests::SetStarter(nullptr);
  Ads::SetProvider(nullptr);

  // The engine's process-wide state.
  Time::Reset();
  // The track's layout comes from the random source: every test lays the same track, whichever
  // ran before it.
  Random::InitState(kTestSeed);
  RenderPoses::Clear();
  Input::Reset();
  Lifecycle::Reset();
  Lifecycle::onPause = nullptr;
  Lifecycle::onHiddenChanged = nullptr;
  CommandLine::SetCurrent(CommandLine{});
  Screen::width = 480;
  Screen::height = 800;
  Screen::safeAreaTop = 0;
  DateTime::SetNowForTests(std::nullopt);
  WebRequest::settings = {};
  // An empty store in memory: no test reads another's saves or the player's own.
  PreferenceStore::OpenShared(":memory:");
}
