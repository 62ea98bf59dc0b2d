// The cost of the frame loop itself: update dispatch over 10,000 objects, the delayed-call
// scheduler with 1,000 pending calls, and heap allocations in a steady frame (target 0).

#include <benchmark/benchmark.h>

#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class Spinner : public Component {
 public:
  float angle = 0;
  int ticks = 0;
  void Update() override { angle += 1.0f; }
  void Tick() { ++ticks; }
  const MethodTable& Methods() const override {
    static const MethodTable table = MethodTable().Add<&Spinner::Tick>("Tick");
    return table;
  }
};

void BuildObjects(int count, std::vector<Spinner*>& out) {
  for (int i = 0; i < count; ++i) out.push_back(GameObject::Create("o")->AddComponent<Spinner>());
}

void BM_UpdateDispatch10k(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  World world;
  std::vector<Spinner*> spinners;
  BuildObjects(10000, spinners);
  world.Frame(kFrame);
  for (auto _ : state) world.Frame(kFrame);
  state.counters["objects"] = 10000;
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

void BM_Scheduler1kPending(benchmark::State& state) {
  World world;
  std::vector<Spinner*> spinners;
  BuildObjects(1000, spinners);
  // Each object repeats every 0.1 to 1.0 s, so about 1.7% of the calls fall due per frame.
  for (size_t i = 0; i < spinners.size(); ++i)
    spinners[i]->InvokeRepeating("Tick", 0.1f, 0.1f + 0.9f * static_cast<float>(i % 10) / 9);
  world.Frame(kFrame);
  double now = world.time();
  for (auto _ : state) {
    now += kFrame;
    world.scheduler().Fire(now);
  }
  state.counters["pending"] = static_cast<double>(world.scheduler().PendingCount());
}
BENCHMARK(BM_Scheduler1kPending)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameAllocations(benchmark::State& state) {
  World world;
  std::vector<Spinner*> spinners;
  BuildObjects(10000, spinners);
  for (size_t i = 0; i < 1000; ++i) spinners[i]->InvokeRepeating("Tick", 0.1f, 0.25f);
  for (int i = 0; i < 120; ++i) world.Frame(kFrame);  // let every buffer reach its size
  long long before = HeapCount::OnThisThread();
  long long frames = 0;
  for (auto _ : state) {
    world.Frame(kFrame);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(HeapCount::OnThisThread() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
