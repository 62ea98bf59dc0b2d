// The runner's and the camera's frame cost on the real track, and how many frames pass between
// the pointer going down for a swipe and the runner's first movement.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "bench/AllocationCounter.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Input.h"
#include "engine/app/Script.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Boot.h"
#include "pages/PageMainGame.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Booted as a headless run: no audio device is opened, and the saved progress starts empty in
// a directory of its own, removed with the object.
struct EmptyDataDir {
  std::string path;
  EmptyDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvane-run-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~EmptyDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

inline CommandLine Headless(const EmptyDataDir& data) {
  CommandLine options;
  options.headless = true;
  options.dataDir = data.path;
  return options;
}

struct Game {
  EmptyDataDir data;  // outlives the world
  World world;
  Game() {
    Log::SetMinimumLevel(LogLevel::Warning);
    Input::Reset();
    world.AddSystem<InputSystem>();
    std::string error;
    if (!BootGame(world, Headless(data), error)) std::abort();
    // A returning player taps the menu to play and the start animation plays out.
    for (int i = 0; i < 2000 && !PageMainGame::Current(); ++i) world.Frame(kFrame);
    for (int i = 0; i < 10; ++i) world.Frame(kFrame);
    Modules::gameGuide = "NO";
    Input::Queue({InputEvent::Kind::PointerDown, {240, 400}});
    world.Frame(kFrame);
    Input::Queue({InputEvent::Kind::PointerUp, {240, 400}});
    for (int i = 0; i < 2000 && Modules::statusGame != StatusGame::play; ++i) world.Frame(kFrame);
    for (int i = 0; i < 120; ++i) world.Frame(kFrame);
  }
  HeroController& hero() { return *HeroController::Main(); }
};

void BM_RunnerAndCameraStep(benchmark::State& state) {
  Game game;
  HeroController& hero = game.hero();
  CameraController& rig = *CameraController::Main();
  for (auto _ : state) {
    hero.Update();
    rig.LateUpdate();
  }
}
BENCHMARK(BM_RunnerAndCameraStep);

void BM_WholeFrameWhileRunning(benchmark::State& state) {
  Game game;
  long long before = AllocationCount(), frames = 0;
  for (auto _ : state) {
    game.world.Frame(kFrame);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_WholeFrameWhileRunning)->Unit(benchmark::kMicrosecond);

void BM_SwipeToMotionFrames(benchmark::State& state) {
  Game game;
  double frames = 0;
  for (auto _ : state) {
    Script script;
    std::string error;
    Script::Parse(std::to_string(Time::unscaledTime) + " swipe right", script, error);
    ScriptPlayer player(std::move(script), {480, 800});
    float x = game.hero().transform->position().x;
    int n = 0;
    while (game.hero().transform->position().x == x && n < 60) {
      player.Advance(Time::unscaledTime);
      game.world.Frame(kFrame);
      ++n;
    }
    frames = n;
    state.PauseTiming();
    for (int i = 0; i < 40; ++i) game.world.Frame(kFrame);  // settle, then come back to the middle
    game.hero().MoveLeft(true);
    for (int i = 0; i < 40; ++i) game.world.Frame(kFrame);
    state.ResumeTiming();
  }
  // Frame 1 is the pointer going down; the swipe is recognised once it has travelled far enough.
  state.counters["frames_from_pointer_down"] = frames;
}
BENCHMARK(BM_SwipeToMotionFrames)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();
