// Frames per second and draw calls of the demo track at 480 x 800, drawn by whatever SDL video
// driver the environment picks (run it under xvfb-run, or with SDL_VIDEODRIVER=offscreen),
// unpaced, and the CPU side alone. Run on two cores: taskset -c 0,1 bench_engine_render

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace {
void DemoFrames(benchmark::State& state, bool curved, bool sky) {
  Log::SetMinimumLevel(LogLevel::Warning);
  World world;
  WindowOptions options;
  options.paced = false;
  options.resizable = false;
  std::string error;
  auto window = SdlWindow::Open(world, options, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  Random::InitState(5);
  RenderDemo::Build(world);
  if (!curved) GameObject::Find("CurvedWorld")->SetActive(false);
  if (!sky) RenderSettings::skybox = nullptr;
  for (int i = 0; i < 10; ++i) {  // uploads and program builds happen here
    world.Frame(1.0f / 60);
    window->Present();
  }
  window->renderer().device()->Finish();
  long long frames = 0, allocations = AllocationCount();
  for (auto _ : state) {
    world.Frame(1.0f / 60);
    window->Present();
    window->renderer().device()->Finish();
    ++frames;
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = window->renderer().drawCalls();
  state.counters["allocsPerFrame"] = frames ? double(AllocationCount() - allocations) / frames : 0;
  state.SetLabel(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
}
// The CPU side alone: walking a scene of 3000 objects (two thirds drawn, each with a second
// component) and sorting what one camera sees into batches.
void CollectAndBatch(benchmark::State& state) {
  World world;
  MeshPtr box = Mesh::Box(), coin = Mesh::Cylinder();
  auto material = std::make_shared<Material>("m");
  Camera* camera = GameObject::Create("MainCamera")->AddComponent<Camera>();
  for (int i = 0; i < 3000; ++i) {
    GameObject* g = GameObject::Create("thing");
    g->transform->localPosition = {float(i % 30 - 15), 0, float(i / 30)};
    g->AddComponent<Light>();  // stands in for any other component
    if (i % 3) g->AddComponent<MeshRenderer>(i % 2 ? box : coin, material);
  }
  world.Frame(1.0f / 60);
  SceneContents scene;
  DrawList list;
  for (auto _ : state) {
    scene.Collect(world);
    RenderView view = RenderView::Of(*camera, 480, 800, nullptr);
    list.Build(view, scene.renderers, nullptr, true);
    benchmark::DoNotOptimize(list.instances.data());
  }
  state.counters["renderers"] = static_cast<double>(scene.renderers.size());
  state.counters["drawCalls"] = static_cast<double>(list.DrawCalls());
}
}  // namespace

BENCHMARK(CollectAndBatch)->Unit(benchmark::kMicrosecond);

// The demo as it is; without the bend; without the sky (cleared to a colour instead).
BENCHMARK_CAPTURE(DemoFrames, curved, true, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(DemoFrames, straight, false, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(DemoFrames, noSky, true, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();
BENCHMARK_MAIN();
