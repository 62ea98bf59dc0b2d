// The track's frame step with the pool of every theme built: the cost of a frame of play, of a
// frame that retires and lays a segment every time, of a frame with every barrier laid and
// moving with the physics world carrying their colliders, and the heap allocations per frame.

#include <benchmark/benchmark.h>

#include <utility>

#include "content/track/TrackContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "state/Modules.h"
#include "track/BarrierController.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
struct PlayingTrack {
  World world;
  TerrainController* track = nullptr;
  CreatePoolTerrains* pool = nullptr;

  explicit PlayingTrack(bool physics = false) {
    Log::SetMinimumLevel(LogLevel::Warning);
    if (physics) world.AddSystem<PhysicsWorld>();
    TrackContent content = GameTrackContent();
    GameObject* poolObject = GameObject::Create("PoolTerrains");
    pool = poolObject->AddComponent<CreatePoolTerrains>();
    ConfigurePool(*pool, content, RegisterSegmentTemplates(content));
    Modules::poolTerrains = poolObject;
    pool->CallStart();
    while (pool->GetPercent() < 1) world.Frame(0.02f);
    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->AddComponent<Camera>();
    track = cameraObject->AddComponent<TerrainController>();
    ConfigureController(*track, content);
    Modules::textScorePlay = GameObject::Create("TextScorePlay")->AddComponent<Label>();
    world.Frame(0);
    Modules::gameGuide = "NO";
    Modules::speedGame = 0.78f;
    Modules::scorePlayer = 0;
    Modules::statusGame = StatusGame::play;
    track->ResetTerrain();
    // Warm up: every instance laid once, so each component has started.
    float speed = track->numEditSpeed;
    track->numEditSpeed = 3000;
    for (int i = 0; i < 600; ++i) world.Frame(1.0f / 60.0f);
    track->numEditSpeed = speed;
  }
  ~PlayingTrack() { Modules::poolTerrains = nullptr; }
};

void RunFrames(benchmark::State& state, float editSpeed) {
  PlayingTrack play;
  play.track->numEditSpeed = editSpeed;
  long long frames = 0, laid = 0;
  long long allocations = HeapCount::OnThisThread();
  for (auto _ : state) {
    TerrainInformation* last = play.track->listShowTerrain.back();
    play.world.Frame(1.0f / 60.0f);
    if (play.track->listShowTerrain.back() != last) ++laid;
    ++frames;
  }
  state.counters["allocsPerFrame"] =
      static_cast<double>(HeapCount::OnThisThread() - allocations) / frames;
  state.counters["laidPerFrame"] = static_cast<double>(laid) / frames;
  state.counters["poolInstances"] = play.pool->totalObject;
}

// Normal play at the content's speed: a segment is laid about every 1.5 s.
void BM_TrackFramePlay(benchmark::State& state) {
  RunFrames(state, 40);
}
// Fast enough that every frame retires one segment and lays the next.
void BM_TrackFrameLayEveryFrame(benchmark::State& state) {
  RunFrames(state, 6000);
}

// The barriers on the segments shown, and how many of them are live (shown and moving).
std::pair<int, int> LiveBarriers(const TerrainController& track) {
  int all = 0, live = 0;
  for (TerrainInformation* seg : track.listShowTerrain)
    for (GameObject* o : seg->listDisplays)
      if (auto* b = o->GetComponent<BarrierController>()) {
        ++all;
        live += o->activeInHierarchy() && b->startNow;
      }
  return {all, live};
}

// Every barrier of every pooled segment drives toward the runner from the moment it is laid
// (the motion range reaches the whole track), at the top game speed, with its colliders in the
// physics world: the heaviest frame the barriers can make.
void BM_TrackFrameAllBarriersMoving(benchmark::State& state) {
  PlayingTrack play(true);
  int barriers = 0;
  for (const ListUseTerrain& scene : play.pool->listUseTerrain)
    for (TerrainInformation* seg : scene.listTerrain)
      for (GameObject* o : seg->listDisplays)
        if (auto* b = o->GetComponent<BarrierController>()) {
          b->speedMove = -0.5f;
          ++barriers;
        }
  const float range = Modules::rangeRunObj;
  Modules::rangeRunObj = 1e6f;
  Modules::speedGame = Modules::maxSpeedGame;
  // Laid again so that every segment on display starts with all of its barriers live.
  play.track->ResetTerrain();
  for (int i = 0; i < 120; ++i) play.world.Frame(1.0f / 60.0f);
  long long frames = 0, allSum = 0, liveSum = 0, samples = 0;
  long long allocations = HeapCount::OnThisThread();
  for (auto _ : state) {
    play.world.Frame(1.0f / 60.0f);
    if (++frames % 64 == 0) {
      auto [all, live] = LiveBarriers(*play.track);
      allSum += all, liveSum += live, ++samples;
    }
  }
  state.counters["allocsPerFrame"] =
      static_cast<double>(HeapCount::OnThisThread() - allocations) / frames;
  // Barriers driving toward the runner pass behind it and hide before their segment retires.
  state.counters["shownBarriers"] = samples ? static_cast<double>(allSum) / samples : 0;
  state.counters["liveMovingBarriers"] = samples ? static_cast<double>(liveSum) / samples : 0;
  state.counters["pooledBarriers"] = barriers;
  Modules::rangeRunObj = range;
}

void BM_PoolBuildAllThemes(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  TrackContent content = GameTrackContent();
  std::vector<const Template*> templates = RegisterSegmentTemplates(content);
  for (auto _ : state) {
    World world;
    GameObject* poolObject = GameObject::Create("PoolTerrains");
    auto* pool = poolObject->AddComponent<CreatePoolTerrains>();
    ConfigurePool(*pool, content, templates);
    pool->CallStart();
    while (pool->GetPercent() < 1) world.Frame(0.02f);
    benchmark::DoNotOptimize(pool->runTime);
  }
}
}  // namespace

BENCHMARK(BM_TrackFramePlay);
BENCHMARK(BM_TrackFrameLayEveryFrame);
BENCHMARK(BM_TrackFrameAllBarriersMoving);
BENCHMARK(BM_PoolBuildAllThemes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
