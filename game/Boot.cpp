#include "game/Boot.h"

#include <memory>

#include "content/heroes/Heroes.h"
#include "content/track/TrackContent.h"
#include "engine/app/CommandLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/physics/PhysicsSnapshot.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/GameResources.h"
#include "game/GameScenes.h"
#include "game/SaveExercise.h"
#include "game/SaveSeamWiring.h"
#include "game/Snapshots.h"
#include "game/TrackSeamWiring.h"
#include "online/ScoreServerAddress.h"
#include "platform/ads/TestAdProvider.h"
#include "runner/RunnerSnapshot.h"

bool BootGame(World& world, const CommandLine& options, std::string& error) {
  return BootGameWith(GameTrackContent(), world, options, error);
}

bool BootGameWith(TrackContent content, World& world, const CommandLine& options,
                  std::string& error) {
  if (!options.exercise.empty() && options.exercise != "saves") {
    error = "unknown exercise: " + options.exercise;
    return false;
  }
  error = CheckTrackThemes(content, TrackContentRules{});
  if (!error.empty()) return false;
  Ads::SetProvider(std::make_unique<TestAdProvider>());
  world.AddSystem<PhysicsWorld>();
  UiSystem::Get();
  PublishGameResources();
  // The store of this boot's data directory (a test may boot several games in one process).
  PreferenceStore::OpenShared(PreferenceStore::DefaultPath(options.dataDir));
  WireSaveSeams();
  WireTrackSeams();
  if (!options.scoreServer.empty() && !ScoreServerAddress::Set(options.scoreServer)) {
    error = "--score-server needs an http or https address";
    return false;
  }
  if (!options.headless) AudioSystem::Of(world).OpenDevice();
  Heroes::Register();
  RegisterGameScenes(std::move(content));
  AddStateSnapshotSections();
  AddRunnerSnapshotSection();
  RegisterPhysicsSnapshot();
  world.LoadScene("Loading");
  if (options.exercise == "saves") SaveExercise::Install();
  return true;
}
