// What saving costs the game: one save as a save operation makes it (the value, its checked
// copy, the flush to disk), and the start-up load of every saved key from the store's file.
//   bench_state [--benchmark_filter=...]   (the store file goes to a temporary directory)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/PreferenceStore.h"
#include "state/Modules.h"
#include "state/SavedKeys.h"

namespace {
using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

// A data directory whose store holds every saved key, as after some play.
struct FilledStore {
  std::string dir, path;
  FilledStore() {
    Log::SetMinimumLevel(LogLevel::Warning);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zorvane-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    path = dir + "/preferences.db";
    PreferenceStore::OpenShared(path);
    Modules::LoadDataSave();
    Modules::namePlayOnline = "Zoë the Runner";  // one escaped value among them
    for (const SavedKey& row : SavedKeys()) SaveSavedKey(row);
  }
  ~FilledStore() {
    PreferenceStore::OpenShared(":memory:");
    std::filesystem::remove_all(dir);
  }
};

void OneSave(benchmark::State& state) {
  FilledStore filled;
  std::vector<double> micros;
  for (auto _ : state) {
    ++Modules::totalCoin;
    auto start = Clock::now();
    Modules::SaveCoin();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(OneSave)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Opening the file and reading every key into the registry, as a launch does.
void StartUpLoad(benchmark::State& state) {
  FilledStore filled;
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = Clock::now();
    PreferenceStore::OpenShared(filled.path);
    Modules::LoadDataSave();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["keys"] = static_cast<double>(PreferenceStore::Shared().size());
}
BENCHMARK(StartUpLoad)->Iterations(300)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
