/*
 * Stores plain functions in the platform's static hooks and reports their outcome in the snapshot.
 * Each function looks up the world, audio or page when it fires, so none holds a pointer that a
 * scene change could leave stale.
 */
#include "game/PlatformWiring.h"

#include "engine/app/Input.h"
#include "engine/app/Lifecycle.h"
#include "engine/app/Snapshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "pages/PageMainGame.h"
#include "state/Modules.h"

namespace {
void SilenceWhileHidden(bool hidden) {
  // The hook may fire with no world, so this comes before World::Current.
  if (!World::Exists()) return;
  if (AudioSystem* audio = World::Current().GetSystem<AudioSystem>()) audio->SetSilenced(hidden);
}

// The player is taken away: a run in play pauses with its dialog, as the pause button would.
void PauseTheRun() {
  if (PageMainGame* page = PageMainGame::Current()) page->ButtonPauseGameClick();
}

void WritePlatformSection(nlohmann::json& s) {
  s["hidden"] = Lifecycle::hidden();
  s["focused"] = Lifecycle::focused();
  // Both parts are needed: a time scale of 0 outside play does not count as a paused run.
  s["runPaused"] = Modules::statusGame == StatusGame::play && Time::timeScale == 0;
  AudioSystem* audio = World::Exists() ? World::Current().GetSystem<AudioSystem>() : nullptr;
  s["audioSilenced"] = audio && audio->silenced();
}
}  // namespace

void WirePlatformHooks(World& world) {
  Lifecycle::onPause = PauseTheRun;
  Lifecycle::onHiddenChanged = SilenceWhileHidden;
  Input::onBack = nullptr;
  StateSnapshot::AddSection("platform", WritePlatformSection);
}

// The hooks are static and would otherwise outlive the world they were wired for.
void UnwirePlatformHooks() {
  Lifecycle::onPause = nullptr;
  Lifecycle::onHiddenChanged = nullptr;
  Input::onBack = nullptr;
  StateSnapshot::RemoveSection("platform");
}
