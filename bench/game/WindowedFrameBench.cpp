// The whole game drawn in a 480 x 800 window, in fixed 1/60 s frames of game time with the
// autoplay bot at full skill, so that two builds draw the very same frames and can be set side
// by side on a loaded machine: besides the wall time per frame it reports the processor time per
// frame of the whole process (the software renderer's threads included), which the machine's
// load moves far less. Measured over FRAMES frames from 10 s into the first run; the window is
// drawn by whatever SDL video driver the environment picks (SDL_VIDEODRIVER=offscreen). Run on
// two cores: taskset -c 0,1 bench_game_windowed [--seed N] [--frames N]. Prints one JSON object;
// ZORVANE_BENCH_FRAME=file.png keeps the last frame, to set beside another build's.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Input.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/Boot.h"
#include "pages/PageMainGame.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRunSeconds = 10;

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long seed = 1;
  int measured = 1200;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    if (a == "--frames") measured = std::max(10, std::atoi(argv[i + 1]));
  }
  Log::SetMinimumLevel(LogLevel::Warning);
  char pattern[] = "/tmp/zorvane-bench-XXXXXX";
  const char* dataDir = mkdtemp(pattern);
  World world;
  Input::Reset();
  world.AddSystem<InputSystem>();
  WindowOptions window;
  window.paced = false;
  window.resizable = false;
  std::string error;
  auto backend = SdlWindow::Open(world, window, error);
  if (!backend) {
    std::fprintf(stderr, "bench: no window: %s\n", error.c_str());
    return 1;
  }
  CommandLine options;
  options.headless = true;  // no audio device; the frames are drawn all the same
  options.autoplay = 1;
  options.seed = seed;
  options.dataDir = dataDir ? dataDir : "";
  CommandLine::SetCurrent(options);
  if (!BootGame(world, options, error)) {
    std::fprintf(stderr, "bench: boot failed: %s\n", error.c_str());
    return 1;
  }
  auto frame = [&] {
    backend->PumpEvents();
    FrameStats::BeginFrame();
    world.Frame(kFrame);
    backend->Present();
    FrameStats::EndFrame();
  };
  for (long long i = 0; i < 3600LL * 60 && PageMainGame::RunSeconds() < kRunSeconds; ++i) frame();
  backend->renderer().device()->Finish();
  std::vector<double> wall;
  wall.reserve(measured);
  double processorAtStart = ProcessorSeconds();
  auto start = Clock::now();
  for (int i = 0; i < measured; ++i) {
    auto before = Clock::now();
    frame();
    wall.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
  }
  backend->renderer().device()->Finish();
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  double processor = ProcessorSeconds() - processorAtStart;
  if (const char* path = std::getenv("ZORVANE_BENCH_FRAME");
      path && !backend->Screenshot(path, error))
    std::fprintf(stderr, "bench: %s\n", error.c_str());
  std::sort(wall.begin(), wall.end());
  std::printf(
      "{\"seed\": %llu, \"frames\": %d, \"runSeconds\": %.1f, \"fpsMedian\": %.1f, "
      "\"fpsMean\": %.1f, \"processorMillisecondsPerFrame\": %.3f, \"drawCalls\": %d, "
      "\"triangles\": %lld, \"direct\": %s}\n",
      seed, measured, PageMainGame::RunSeconds(), 1e6 / wall[wall.size() / 2], measured / seconds,
      processor * 1000 / measured, FrameStats::drawCalls(), FrameStats::triangles(),
      backend->renderer().device()->direct() ? "true" : "false");
  return 0;
}
