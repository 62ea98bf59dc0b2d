#include "game/Boot.h"

#include <memory>

#include "content/heroes/Heroes.h"
#include "content/pursuer/Pursuer.h"
#include "content/sounds/GameSounds.h"
#include "content/track/TrackContent.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DataDirectory.h"
#include "engine/app/WebAddress.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/physics/PhysicsSnapshot.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/StatsOverlay.h"
#include "engine/ui/UiSystem.h"
#include "game/GameResources.h"
#include "game/GameScenes.h"
#include "game/MainPageSnapshot.h"
#include "game/PickupWiring.h"
#include "game/PlatformWiring.h"
#include "game/RunSeamWiring.h"
#include "game/SaveExercise.h"
#include "game/SaveSeamWiring.h"
#include "game/Snapshots.h"
#include "game/TrackSeamWiring.h"
#include "platform/ads/TestAdProvider.h"
#include "runner/AutoplayBot.h"
#include "runner/PowerUpsSnapshot.h"
#include "runner/RunnerSnapshot.h"
#include "state/ScoreServerAddress.h"

namespace {
// The bot outlives every scene change, as a player does.
void InstallAutoplay(float skill, unsigned long long seed) {
  GameObject* holder = GameObject::Create("Autoplay");
  auto* bot = holder->AddComponent<AutoplayBot>();
  bot->skill = skill;
  bot->seed = seed;
  DontDestroyOnLoad(holder);
}
// The made sounds are kept in the data directory beside the saved progress, so that the next
// launch reads them; set before anything asks for a sound (they are made once a process).
void KeepSoundsIn(const CommandLine& options) {
  std::string folder = options.dataDir.empty() ? DataDirectory::Path() : options.dataDir;
  std::string error;
  if (DataDirectory::Ensure(folder, error))
    GameSounds::SetCacheFolder(folder);
  else
    Log::Warning("sounds are not kept between launches: " + error);
}
}  // namespace

bool BootGame(World& world, const CommandLine& options, std::string& error) {
  KeepSoundsIn(options);  // the track's content asks for its horns
  return BootGameWith(GameTrackContent(), world, options, error);
}

bool BootGameWith(TrackContent content, World& world, const CommandLine& options,
                  std::string& error) {
  KeepSoundsIn(options);
  if (!options.exercise.empty() && options.exercise != "saves") {
    error = "unknown exercise: " + options.exercise;
    return false;
  }
  error = CheckTrackThemes(content, TrackContentRules{});
  if (!error.empty()) return false;
  // No advert network on the desktop: the stand-in completes at once unless asked to show.
  Ads::SetProvider(std::make_unique<TestAdProvider>(options.testAds && !options.headless));
  world.AddSystem<PhysicsWorld>();
  Screen::safeAreaTop = options.safeAreaTop;
  UiSystem::Get();
  PublishGameResources();
  // The store of this boot's data directory (a test may boot several games in one process).
  PreferenceStore::OpenShared(PreferenceStore::DefaultPath(options.dataDir));
  WireSaveSeams();
  WireTrackSeams();
  WireRunSeams();
  WirePickups();
  // Checked now, applied and saved by the start-up load.
  if (!options.scoreServer.empty() && !IsWebAddress(options.scoreServer)) {
    error = "--score-server needs an http or https address";
    return false;
  }
  ScoreServerAddress::commandLine = options.scoreServer;
  if (!options.headless) AudioSystem::Of(world).OpenDevice();
  WirePlatformHooks(world);
  Heroes::Register();
  Pursuer::Register();
  // Headless with no player the next run starts by itself; the bot starts its own.
  RegisterGameScenes(std::move(content), options.headless && !options.autoplay);
  AddStateSnapshotSections();
  AddRunnerSnapshotSection();
  AddMainPageSnapshotSection();
  AddPowerUpsSnapshotSection();
  RegisterPhysicsSnapshot();
  if (options.autoplay) InstallAutoplay(*options.autoplay, options.seed.value_or(1));
  if (!options.headless) StatsOverlay::Install();  // F3
  world.LoadScene("Loading");
  if (options.exercise == "saves") SaveExercise::Install();
  return true;
}
