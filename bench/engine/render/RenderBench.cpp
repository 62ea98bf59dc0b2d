// Frames per second and draw calls of the demo track at 480 x 800, drawn by whatever SDL video
// driver the environment picks (run it under xvfb-run, or with SDL_VIDEODRIVER=offscreen),
// unpaced, and the CPU side alone. Run on two cores: taskset -c 0,1 bench_engine_render

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace {
// What a run adds over the track: three looping sparkle emitters (100 particles each) along the
// track, and four spinning thumbnails in overlay rectangles down the left edge.
void AddEffects(GameObject* root) {
  const Color colours[3] = {{1, 0.8f, 0.2f, 0.9f}, {0.4f, 0.8f, 1, 0.8f}, {1, 0.4f, 0.3f, 0.8f}};
  for (int i = 0; i < 3; ++i) {
    GameObject* g = GameObject::Create("Sparkles", root->transform);
    g->transform->localPosition = {(i - 1) * 5.0f, 1, 6.0f + i * 14};
    auto* p = g->AddComponent<ParticleSystem>();
    p->loop = true;
    p->duration = 1;
    p->maxParticles = 100;
    p->rateOverTime = 100;
    p->startLifetime = 1;
    p->startSpeed = 3;
    p->startSize = 0.5f;
    p->coneAngle = 40;
    p->gravity = 2;
    p->startColor = colours[i];
    p->endColor = {1, 1, 1, 0};
    p->simulationSpace = ParticleSpace::World;
    p->Play();
  }
  GameObject* holder = GameObject::Create("Thumbnails", root->transform);
  Overlay& overlay = Overlay::Main();
  overlay.Clear();
  for (int i = 0; i < 4; ++i) {
    GameObject* hero = GameObject::Create("Hero", holder->transform);
    hero->transform->localRotation = Quaternion::Euler(0, i * 40.0f, 0);
    auto body = std::make_shared<Material>("Hero", Color{0.2f, 0.45f, 0.95f, 1});
    hero->AddComponent<MeshRenderer>(Mesh::Capsule(0.5f, 2, 16), body);
    GameObject* visor = GameObject::Create("Visor", hero->transform);
    visor->transform->localPosition = {0, 0.5f, 0.4f};
    visor->transform->localScale = {0.6f, 0.25f, 0.3f};
    visor->AddComponent<MeshRenderer>(Mesh::Box(),
                                      std::make_shared<Material>("Visor", Color{1, 0.8f, 0.2f, 1}));
    OverlayVertex frame[4];
    float x = 10, y = 800 - 110.0f * (i + 1), size = 100;
    Color back{0, 0, 0, 0.35f};
    frame[0] = {{x, y}, {}, back};
    frame[1] = {{x + size, y}, {}, back};
    frame[2] = {{x + size, y + size}, {}, back};
    frame[3] = {{x, y + size}, {}, back};
    overlay.Quad(frame);
    OverlayModel m;
    m.model = hero;
    m.rect = {x, y, size, size};
    m.cameraDistance = 6;
    m.afterBatch = static_cast<uint32_t>(overlay.batches.size());
    overlay.models.push_back(m);
  }
  holder->SetActive(false);
}

void DemoFrames(benchmark::State& state, bool curved, bool sky, bool effects) {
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
  if (effects) AddEffects(GameObject::Find("RenderDemo"));
  for (int i = 0; i < 10; ++i) {  // uploads and program builds happen here
    world.Frame(1.0f / 60);
    window->Present();
  }
  window->renderer().device()->Finish();
  long long frames = 0, allocations = HeapCount::OnThisThread();
  for (auto _ : state) {
    world.Frame(1.0f / 60);
    window->Present();
    window->renderer().device()->Finish();
    ++frames;
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = window->renderer().drawCalls();
  state.counters["allocsPerFrame"] =
      frames ? double(HeapCount::OnThisThread() - allocations) / frames : 0;
  state.SetLabel(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
  // ZORVANE_BENCH_FRAME=file.png keeps the last frame, to look at.
  if (const char* path = std::getenv("ZORVANE_BENCH_FRAME")) window->Screenshot(path, error);
  Overlay::Main().Clear();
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
BENCHMARK_CAPTURE(DemoFrames, curved, true, true, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(DemoFrames, straight, false, true, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(DemoFrames, noSky, true, false, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();
// With particles and overlay thumbnails.
BENCHMARK_CAPTURE(DemoFrames, effects, true, true, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();
BENCHMARK_MAIN();
