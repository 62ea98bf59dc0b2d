/*
 * Puts static state back to fixed starting values: hooks to null, markers to -1, settings to their
 * defaults. The engine is reset first, then the game's own statics one by one. It is a plain list
 * with nothing to register a static by itself, so one that is not named here carries its value
 * from one test into the next.
 */
#include "tests/support/SharedState.h"

#include "content/sounds/GameSounds.h"
#include "game/PlatformWiring.h"
#include "online/ScoreClient.h"
#include "pages/PageMainGame.h"
#include "platform/ads/Ads.h"
#include "runner/PickupDispatch.h"
#include "runner/RunnerSeams.h"
#include "state/KeptCopies.h"
#include "state/Modules.h"
#include "state/RunSeams.h"
#include "state/SaveLoadData.h"
#include "state/SaveSeams.h"
#include "state/ScoreServerAddress.h"
#include "tests/support/EngineState.h"
#include "track/TrackSeams.h"

void ResetSharedState() {
  ResetEngineState();

  // The game's own state.
  Modules::ResetAll();
  KeptCopies::Reset();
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
  ScoreClient::settings = {};
  ScoreServerAddress::commandLine.clear();
  GameSounds::SetCacheFolder("");
}
