// The whole game's headless frame, played by the autoplay bot at full skill, measured 30 s,
// 3 min and 30 min into one run: the wall time of each frame (median, 99th percentile, most)
// and the heap allocations per frame, over the ten seconds that follow each moment. Headless
// frames are 1/60 s of game time and run as fast as they can, so the half hour is played in
// full when a run lasts that long. When no run reaches a moment within an hour of play (the bot
// at full skill still crashes now and then), the run under way is put at that moment instead:
// its game speed raised by the ramp's steps for the missing seconds and its start moved back,
// and it is measured after a second of play there; such a moment is marked "scaled". Ten seconds
// that a run's end cuts through are measured again in a scaled run. Also the
// launch (boot to the first frame and to the run) and the resident
// memory. Prints one JSON object; bench/game/figures runs it beside the windowed figures. With
// --trace it also writes to stderr the call stacks of the measured frames' allocations, the most
// frequent first.
// The data directory is a new one unless --data-dir names one: given twice, the second launch
// finds what the first kept there (the made sounds).
//   bench_game_headless [--seed N] [--marks 30,180,1800] [--data-dir DIR] [--trace]

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Input.h"
#include "engine/core/FrameStats.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Boot.h"
#include "pages/PageMainGame.h"
#include "state/Modules.h"
#include "track/TerrainController.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeasured = 600;  // ten seconds of frames after each moment

// Kilobytes of the process's resident memory, now and at its peak.
long ResidentKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  return -1;
}

double Percentile(std::vector<double> v, double share) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(share * static_cast<double>(v.size() - 1))];
}

// The call stacks of the allocations in the measured frames, for --trace. Kept in fixed storage:
// the listener runs inside operator new and may not allocate.
constexpr int kTraceDepth = 14, kTraceMost = 8192;
struct Stack {
  void* at[kTraceDepth];
  int depth;
};
Stack stacks[kTraceMost];
std::atomic<int> stacksTaken{0};
thread_local bool tracing = false;

void TakeStack() {
  if (tracing) return;
  tracing = true;
  int i = stacksTaken.fetch_add(1, std::memory_order_relaxed);
  if (i < kTraceMost) stacks[i].depth = backtrace(stacks[i].at, kTraceDepth);
  tracing = false;
}

void StartTrace() {
  void* warm[2];
  backtrace(warm, 2);  // loads the unwinder now, outside operator new
  HeapCount::SetListener(TakeStack);
}

std::string FrameName(void* at) {
  Dl_info info{};
  if (!dladdr(at, &info) || !info.dli_fname) return "?";
  std::string name = "?";
  if (info.dli_sname) {
    int status = 0;
    char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    name = status == 0 ? plain : info.dli_sname;
    std::free(plain);
  }
  char offset[32];
  std::snprintf(
      offset, sizeof offset, "+0x%lx",
      static_cast<unsigned long>(static_cast<char*>(at) - static_cast<char*>(info.dli_fbase)));
  std::string file = info.dli_fname;
  return name + "  (" + file.substr(file.rfind('/') + 1) + offset + ")";
}

// The distinct stacks with how often each allocated, the most frequent first.
void PrintTrace() {
  HeapCount::SetListener(nullptr);
  const int taken = std::min(stacksTaken.load(), kTraceMost);
  std::map<std::vector<void*>, int> counts;
  constexpr int kSkipped = 3;  // the listener, the counter and operator new
  for (int i = 0; i < taken; ++i)
    if (stacks[i].depth > kSkipped)
      ++counts[std::vector<void*>(stacks[i].at + kSkipped, stacks[i].at + stacks[i].depth)];
  std::vector<std::pair<int, std::vector<void*>>> sorted;
  for (auto& [stack, n] : counts) sorted.push_back({n, stack});
  std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::fprintf(stderr, "%d allocations traced in the measured frames, %zu distinct stacks\n",
               stacksTaken.load(), sorted.size());
  for (auto& [n, stack] : sorted) {
    std::fprintf(stderr, "\n%d x\n", n);
    for (void* at : stack) std::fprintf(stderr, "    %s\n", FrameName(at).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long seed = 1;
  std::vector<float> marks = {30, 180, 1800};
  bool trace = false;
  std::string dataDirGiven;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--trace") trace = true;
    if (i + 1 >= argc) continue;
    if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    if (a == "--data-dir") dataDirGiven = argv[i + 1];
    if (a == "--marks") {
      marks.clear();
      std::stringstream list(argv[i + 1]);
      for (std::string m; std::getline(list, m, ',');) marks.push_back(std::stof(m));
    }
  }
  Log::SetMinimumLevel(LogLevel::Warning);
  char pattern[] = "/tmp/zorvane-bench-XXXXXX";
  CommandLine options;
  options.headless = true;
  options.autoplay = 1;
  options.seed = seed;
  options.dataDir = !dataDirGiven.empty() ? dataDirGiven : mkdtemp(pattern) ? pattern : "";
  World world;
  Input::Reset();
  world.AddSystem<InputSystem>();
  std::string error;
  if (!BootGame(world, options, error)) {
    std::fprintf(stderr, "bench: boot failed: %s\n", error.c_str());
    return 1;
  }
  auto frame = [&] {
    FrameStats::BeginFrame();
    world.Frame(kFrame);
    FrameStats::EndFrame();
  };
  long long frames = 0;
  // Runs may end (a crash); each moment is taken in whichever run reaches it within an hour.
  const long long budget = 3600LL * 60;
  std::printf("{\"seed\": %llu, \"moments\": [", seed);
  bool first = true;
  for (float mark : marks) {
    const long long limit = frames + budget;
    while (PageMainGame::RunSeconds() < mark && frames < limit) frame(), ++frames;
    bool scaled = PageMainGame::RunSeconds() < mark;
    std::vector<double> spent;
    long long allocations = 0, mostInAFrame = 0;
    // A measurement taken across a run's end is taken again, in a scaled run up to five times.
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (scaled) {
        while (PageMainGame::RunSeconds() < 1) frame(), ++frames;
        const TerrainController* track = TerrainController::Main();
        float missing = mark - PageMainGame::RunSeconds();
        Modules::speedGame =
            std::min(Modules::maxSpeedGame,
                     Modules::speedGame + missing / track->timeChangeSpeed * track->stepSpeedMove);
        PageMainGame::startedAt -= missing;
        for (int i = 0; i < 60; ++i, ++frames) frame();
      }
      const int runs = Modules::runsPlayed;
      spent.clear();
      spent.reserve(kMeasured);
      long long allocationsBefore = HeapCount::OnThisThread();
      mostInAFrame = 0;
      for (int i = 0; i < kMeasured; ++i, ++frames) {
        long long before = HeapCount::OnThisThread();
        if (trace) StartTrace();
        auto start = Clock::now();
        frame();
        spent.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        HeapCount::SetListener(nullptr);
        mostInAFrame = std::max(mostInAFrame, HeapCount::OnThisThread() - before);
      }
      allocations = HeapCount::OnThisThread() - allocationsBefore;
      if (Modules::runsPlayed == runs) break;
      scaled = true;
    }
    std::printf(
        "%s\n  {\"runSeconds\": %.0f, \"scaled\": %s, \"speedGame\": %.3f, "
        "\"frameMicrosecondsP50\": %.1f, "
        "\"p99\": %.1f, \"max\": %.1f, \"allocationsPerFrame\": %.3f, "
        "\"allocationsMostInAFrame\": %lld}",
        first ? "" : ",", mark, scaled ? "true" : "false", Modules::speedGame,
        Percentile(spent, 0.5), Percentile(spent, 0.99),
        *std::max_element(spent.begin(), spent.end()), static_cast<double>(allocations) / kMeasured,
        mostInAFrame);
    first = false;
  }
  std::printf(
      "\n], \"gameSeconds\": %.0f, \"runsPlayed\": %d, \"launchMilliseconds\": "
      "{\"firstFrame\": %.1f, \"playable\": %.1f}, \"residentMb\": %.1f, "
      "\"peakResidentMb\": %.1f}\n",
      static_cast<double>(frames) * kFrame, Modules::runsPlayed,
      FrameStats::LaunchMilliseconds(LaunchMark::FirstFrame),
      FrameStats::LaunchMilliseconds(LaunchMark::Playable), ResidentKb("VmRSS:") / 1024.0,
      ResidentKb("VmHWM:") / 1024.0);
  if (trace) PrintTrace();
  return 0;
}
