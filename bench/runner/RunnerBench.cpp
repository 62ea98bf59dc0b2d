// The runner's and the camera's frame cost on the real track, and how many frames pass between
// the pointer going down for a swipe and the runner taking the next lane.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Input.h"
#include "engine/app/Script.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Boot.h"
#include "pages/PageMainGame.h"
#include "runner/CameraController.h"
#include "runner/ClearWay.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 60;
constexpr float kClearReach = 80;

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
  long long before = HeapCount::OnThisThread(), frames = 0;
  for (auto _ : state) {
    game.world.Frame(kFrame);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(HeapCount::OnThisThread() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_WholeFrameWhileRunning)->Unit(benchmark::kMicrosecond);

// Keeps the run going between swipes: nothing in reach to crash into.
void FramesOnAClearWay(Game& game, int frames) {
  for (int i = 0; i < frames; ++i) {
    ClearWayAround(game.hero().transform->position(), kClearReach, true);
    game.world.Frame(kFrame);
  }
}

// Frames counted from the one in which the pointer goes down (frame 1): until the page has
// recognised the swipe, until the runner has taken the next lane as its target, and until it has
// stepped sideways towards it.
void BM_SwipeToLaneChange(benchmark::State& state) {
  Game game;
  PageMainGame* page = PageMainGame::Current();
  int swipeWorst = 0, laneWorst = 0, laneBest = kMaxFrames, movedWorst = 0, afterSwipeWorst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FramesOnAClearWay(game, 40);  // the last move has played out
    HeroController& hero = game.hero();
    int lane = hero.numberLaneOld;
    // Towards the middle, so no swipe meets the wall at an edge lane.
    std::string line =
        std::to_string(Time::unscaledTime) + (lane > 0 ? " swipe left" : " swipe right");
    Script script;
    std::string error;
    Script::Parse(line, script, error);
    ScriptPlayer player(std::move(script), {480, 800});
    ClearWayAround(hero.transform->position(), kClearReach, true);
    state.ResumeTiming();
    float x = hero.transform->position().x;
    int frame = 0, swiped = 0, changed = 0, moved = 0;
    while (!moved && frame < kMaxFrames) {
      player.Advance(Time::unscaledTime);
      game.world.Frame(kFrame);
      ++frame;
      if (!swiped && !page->oldSwipe.empty()) swiped = frame;
      if (!changed && hero.numberLaneNew != lane) changed = frame;
      // What the player sees: the runner's first step sideways, drawn at the end of this frame.
      if (changed && hero.transform->position().x != x) moved = frame;
    }
    if (!moved || Modules::statusGame != StatusGame::play) {
      state.SkipWithError("the runner did not change lane after the swipe");
      break;
    }
    swipeWorst = std::max(swipeWorst, swiped);
    laneWorst = std::max(laneWorst, changed);
    laneBest = std::min(laneBest, changed);
    movedWorst = std::max(movedWorst, moved);
    afterSwipeWorst = std::max(afterSwipeWorst, moved - swiped);
  }
  if (state.error_occurred()) return;
  state.counters["frames_to_swipe_worst"] = swipeWorst;
  state.counters["frames_to_lane_change_best"] = laneBest;
  state.counters["frames_to_lane_change_worst"] = laneWorst;
  state.counters["frames_to_sideways_move_worst"] = movedWorst;
  state.counters["frames_from_swipe_to_move_worst"] = afterSwipeWorst;
  // In the game's own time: frames of 1/60 s from the pointer going down.
  state.counters["ms_to_lane_change_worst"] = laneWorst * kFrame * 1000;
}
BENCHMARK(BM_SwipeToLaneChange)->Iterations(20)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
