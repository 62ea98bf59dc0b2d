// The preference store's flush latency and what running web requests cost an idle frame.
//   bench_engine_io [--benchmark_filter=...]   (the store file goes to a temporary directory)

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/WebClient.h"
#include "engine/io/WebRequest.h"

namespace {
using Clock = std::chrono::steady_clock;

// Takes the vector by value, so the caller's order survives the sort. It must hold at least one
// value, because size() - 1 is unsigned. The index is truncated: with 1000 values, 0.99 * 999 =
// 989.01 picks index 989, and a fraction of 1.0 picks the largest.
double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

// One save as the game makes it: a value and its checked copy, then a flush.
void StoreFlush(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zorvane-bench-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters, so it needs the mutable buffer of
  // pattern.
  std::string dir = mkdtemp(pattern.data());
  std::vector<double> micros;
  {
    // The inner scope destroys the store before its directory is removed below.
    PreferenceStore store(dir + "/preferences.db");
    for (int i = 0; i < 100; ++i)
      store.SetString("Key" + std::to_string(i), "value" + std::to_string(i));
    store.Flush();
    int n = 0;
    for (auto _ : state) {
      // n rises on every pass, so each flush has two new values to write.
      store.SetString("SaveCoin", std::to_string(++n));
      store.SetString("SaveCoinmh", std::to_string(n * 7));
      // Only Flush lies between the two clock reads; the benchmark's own time also includes the
      // SetString calls.
      auto start = Clock::now();
      bool ok = store.Flush();
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      if (!ok) state.SkipWithError("flush failed");
    }
  }
  std::filesystem::remove_all(dir);
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = Percentile(micros, 1.0);
}
// The fixed count gives the percentiles 1000 samples to work from.
BENCHMARK(StoreFlush)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// A server that takes requests and answers none of them until it stops.
struct HoldingServer {
  httplib::Server server;
  std::thread thread;
  // Atomic because the handlers raise it on server threads while IdleFrame polls it.
  std::atomic<int> held{0};
  std::atomic<bool> stopping{false};
  int port = 0;
  HoldingServer() {
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1);
    server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      ++held;
      while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.set_content("late", "text/plain");
    });
    // Binding comes before the thread starts, so the port is known by the time the constructor
    // returns.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~HoldingServer() {
    // Must be set before the join: the listening thread waits for its handlers, and they leave
    // their loop only once this is true.
    stopping = true;
    server.stop();
    thread.join();
  }
};

// An otherwise empty frame of the world, with state.range(0) requests waiting for their answers.
void IdleFrame(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Error);
  // Declared before the world and the requests, so it is destroyed after them.
  HoldingServer holder;
  World world;
  std::vector<WebRequestPtr> requests;
  for (int i = 0; i < state.range(0); ++i)
    requests.push_back(
        WebRequest::GetText("http://127.0.0.1:" + std::to_string(holder.port) + "/hold"));
  // Frames run until all requests are held by the server, for at most five seconds. With an
  // argument of 0 the loop ends at once.
  auto until = Clock::now() + std::chrono::seconds(5);
  while (holder.held < state.range(0) && Clock::now() < until) {
    world.Frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (holder.held < state.range(0)) state.SkipWithError("the requests did not reach the server");
  long long allocations = HeapCount::OnThisThread();
  for (auto _ : state) world.Frame(1.0f / 60);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(HeapCount::OnThisThread() - allocations) / state.iterations());
  state.counters["in_flight"] = static_cast<double>(WebClient::RunningCount());
  for (auto& request : requests) request->Release();
}
// The run with 0 requests is the baseline; its difference from the run with 5 is what waiting
// requests add to a frame.
BENCHMARK(IdleFrame)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
