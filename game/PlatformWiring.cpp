#include "game/PlatformWiring.h"

#include "engine/app/Input.h"
#include "engine/app/Lifecycle.h"
#include "engine/app/Snapshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "state/Modules.h"

namespace {
// A tap while the run stands still resumes it: at the lift, so the press starts no swipe.
class ResumeOnTap : public WorldSystem {
 public:
  void BeginFrame() override {
    // Something else (a dialog of the game) may have resumed in the meantime.
    if (RunPause::paused && Time::timeScale != 0) RunPause::paused = false;
    if (RunPause::paused && Input::GetMouseButtonUp(0)) RunPause::Resume();
  }
  // After the input of the frame is applied.
  int order() const override { return 1; }
};

void SilenceWhileHidden(bool hidden) {
  if (!World::Exists()) return;
  if (AudioSystem* audio = World::Current().GetSystem<AudioSystem>()) audio->SetSilenced(hidden);
}

void BackKey() {
  if (RunPause::paused)
    RunPause::Resume();
  else
    RunPause::Pause();
}

void WritePlatformSection(nlohmann::json& s) {
  s["hidden"] = Lifecycle::hidden();
  s["focused"] = Lifecycle::focused();
  s["runPaused"] = RunPause::paused;
  AudioSystem* audio = World::Exists() ? World::Current().GetSystem<AudioSystem>() : nullptr;
  s["audioSilenced"] = audio && audio->silenced();
}
}  // namespace

void RunPause::Pause() {
  if (paused || Modules::statusGame != StatusGame::play || Time::timeScale == 0) return;
  paused = true;
  Time::timeScale = 0;
}

void RunPause::Resume() {
  if (!paused) return;
  paused = false;
  Time::timeScale = 1;
}

void WirePlatformHooks(World& world) {
  RunPause::paused = false;
  Lifecycle::onPause = RunPause::Pause;
  Lifecycle::onHiddenChanged = SilenceWhileHidden;
  Input::onBack = BackKey;
  if (!world.GetSystem<ResumeOnTap>()) world.AddSystem<ResumeOnTap>();
  StateSnapshot::AddSection("platform", WritePlatformSection);
}

void UnwirePlatformHooks() {
  RunPause::paused = false;
  Lifecycle::onPause = nullptr;
  Lifecycle::onHiddenChanged = nullptr;
  Input::onBack = nullptr;
  StateSnapshot::RemoveSection("platform");
}
