// Load on the score server from 64 concurrent clients on loopback: ranking reads and score
// posts, on SQLite and (when PostgreSQL is at hand, see tests/servers/scores/with-postgres) on
// PostgreSQL, beside a cpp-httplib hello-world server measured in the same run. The machine is
// shared, so its load drifts within seconds: every server runs at once and the phases take turns
// in short slices, round after round, so that each ratio to the hello-world compares like with
// like. Three passes, each of rounds: the ranking reads on the seeded table as it stands, the
// score posts, and the reads again on the table the posts have changed. Every slice is bounded in
// time and in requests and the program stops by itself.
//
//   bench_scores_load [--clients N] [--seconds S] [--rounds R] [--only sqlite|postgres]
//
// S is the time of each phase over the whole run, spread over R rounds.
#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "servers/scores/ScoreService.h"
#include "servers/scores/ScoresCommandLine.h"

namespace {
using Clock = std::chrono::steady_clock;
using Request = std::function<bool(int client, long i, httplib::Client&)>;

// Bounds of one slice.
constexpr long kMaxRequestsPerClient = 200000;
constexpr int kSeedPlayers = 20000;
const char* const kCountries[] = {"DE", "FR", "IT", "JP", "US", "BR", "VN", "IN", "ES", "GB"};

// The reads after the posts find more rows, and on PostgreSQL pages not yet vacuumed that a read
// from the index alone must visit too.
enum class Pass { Reads, Posts, ReadsAfterPosts };
constexpr Pass kPasses[] = {Pass::Reads, Pass::Posts, Pass::ReadsAfterPosts};
const char* const kPassNames[] = {"reads", "posts", "reads after the posts"};

struct Phase {
  std::string label;
  int port = 0;
  Request request;
  Pass pass = Pass::Reads;
  std::vector<float> latencies = {};
  long failures = 0;
  double seconds = 0;
};

// Runs clients threads, each sending requests on a keep-alive connection until the time or
// request bound, and adds every latency to the phase.
void Drive(Phase& phase, int clients, double seconds) {
  std::vector<std::vector<float>> latencies(clients);
  std::atomic<long> failures{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", phase.port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_connection_timeout(5, 0);
      client.set_read_timeout(5, 0);
      latencies[c].reserve(1 << 16);
      while (!go) std::this_thread::yield();
      auto until = Clock::now() + std::chrono::duration<double>(seconds);
      for (long i = 0; i < kMaxRequestsPerClient && Clock::now() < until; ++i) {
        auto start = Clock::now();
        bool ok = phase.request(c, i, client);
        latencies[c].push_back(
            std::chrono::duration<float, std::milli>(Clock::now() - start).count());
        if (!ok) ++failures;
      }
    });
  }
  auto start = Clock::now();
  go = true;
  for (std::thread& t : threads) t.join();
  phase.seconds += std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& l : latencies) phase.latencies.insert(phase.latencies.end(), l.begin(), l.end());
  phase.failures += failures;
}

// Requests a second and latency percentiles of a phase; ratio is against the hello-world.
void Report(Phase& phase, double helloPerSecond) {
  std::vector<float>& all = phase.latencies;
  std::sort(all.begin(), all.end());
  double perSecond = phase.seconds > 0 ? all.size() / phase.seconds : 0;
  float p50 = all.empty() ? 0 : all[all.size() / 2];
  float p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
  std::printf("%-38s %9.0f req/s %5.0f %%   p50 %6.2f ms   p99 %6.2f ms   (%zu, %ld failed)\n",
              phase.label.c_str(), perSecond,
              helloPerSecond > 0 ? 100 * perSecond / helloPerSecond : 100, p50, p99, all.size(),
              phase.failures);
}

httplib::Params PostForm(const std::string& prefix, int client, long i) {
  return {{"table", "useZorvane"},
          {"idUser", prefix + std::to_string(client) + "x" + std::to_string(i % 500)},
          {"name", "Runner " + std::to_string(client)},
          {"avatar", "Null"},
          {"score", std::to_string(1000 + i)},
          {"country", kCountries[client % 10]},
          {"win", "1"},
          {"lose", "0"},
          {"fail", "0"}};
}

// The hello-world: the same library, pool and backlog, answering a form post with a constant.
class HelloWorld {
 public:
  explicit HelloWorld(int threads) {
    server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_max_count(100);
    server_.set_keep_alive_timeout(2);
    int listening = -1;
    server_.set_socket_options([&](int socket) {
      int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      listening = socket;
    });
    server_.Post("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("Done", "text/plain");
    });
    port = server_.bind_to_any_port("127.0.0.1");
    ::listen(listening, 1024);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~HelloWorld() {
    server_.stop();
    thread_.join();
  }
  int port = -1;

 private:
  httplib::Server server_;
  std::thread thread_;
};

// The players already there, posted from several threads so that the seeding takes seconds.
void Seed(ScoreStore& store) {
  constexpr int kSeeders = 16;
  std::vector<std::thread> seeders;
  for (int s = 0; s < kSeeders; ++s)
    seeders.emplace_back([&store, s] {
      for (int p = s; p < kSeedPlayers; p += kSeeders)
        store.SavePost({"seed" + std::to_string(p), "Seed " + std::to_string(p), "Null",
                        kCountries[p % 10], (p * 7919LL) % 1000000, p % 7, p % 5, 0},
                       NowMs(), 0);
    });
  for (std::thread& seeder : seeders) seeder.join();
}

// A score server on a store, seeded, answering on a free port while this lives.
class ScoresUnderLoad {
 public:
  explicit ScoresUnderLoad(const StoreOptions& options) {
    ServiceSettings settings;
    settings.port = 0;
    // The benchmark is all one address and very few devices: limits and the rise rule are off.
    settings.limits.postsPerMinutePerDevice = 0;
    settings.limits.requestsPerMinutePerAddress = 0;
    settings.limits.maxRisePerSecond = 0;
    settings.limits.maxFirstScore = 1LL << 40;
    store_ = OpenStore(options, static_cast<size_t>(WorkerCount(0)));
    Seed(*store_);
    // As autovacuum leaves a table that has been standing: its pages marked all-visible, so a
    // ranking reads from its index alone.
    if (!options.db.empty()) OpenPostgres(options.db)->Run("VACUUM ANALYZE players");
    service_ = std::make_unique<ScoreService>(*store_, settings);
    port = service_->Bind();
    thread_ = std::thread([this] { service_->Listen(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~ScoresUnderLoad() {
    service_->Stop();
    thread_.join();
  }
  int port = -1;

 private:
  std::unique_ptr<ScoreStore> store_;
  std::unique_ptr<ScoreService> service_;
  std::thread thread_;
};

bool ReadCountry(int c, long, httplib::Client& client) {
  auto r = client.Post(
      "/GetScoreCountryZV.php",
      httplib::Params{{"table", "useZorvane"}, {"limit", "30"}, {"country", kCountries[c % 10]}});
  return r && r->status == 200 && r->body.size() > 100;
}

bool ReadRaces(int, long, httplib::Client& client) {
  auto r = client.Post("/GetDataMultiplayerZV.php",
                       httplib::Params{{"table", "useZorvane"}, {"limit", "30"}});
  return r && r->status == 200 && r->body.size() > 100;
}

// 500 devices a client: the first round adds players, later ones raise their scores and wins.
bool PostScore(int c, long i, httplib::Client& client) {
  auto r = client.Post("/PostScoreZV.php", PostForm("bench", c, i));
  return r && r->body == "Done";
}

void AddScorePhases(std::vector<Phase>& phases, const std::string& name, int port) {
  phases.push_back({name + " country ranking reads", port, ReadCountry, Pass::Reads});
  phases.push_back({name + " race ranking reads", port, ReadRaces, Pass::Reads});
  phases.push_back({name + " score posts", port, PostScore, Pass::Posts});
  phases.push_back({name + " country reads after posts", port, ReadCountry, Pass::ReadsAfterPosts});
  phases.push_back({name + " race reads after posts", port, ReadRaces, Pass::ReadsAfterPosts});
}

double LoadAverage() {
  std::ifstream file("/proc/loadavg");
  double load = 0;
  file >> load;
  return load;
}
}  // namespace

int main(int argc, char** argv) {
  int clients = 64, rounds = 5;
  double seconds = 3;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--clients") clients = std::clamp(std::atoi(argv[i + 1]), 1, 512);
    if (option == "--seconds") seconds = std::clamp(std::atof(argv[i + 1]), 0.2, 30.0);
    if (option == "--rounds") rounds = std::clamp(std::atoi(argv[i + 1]), 1, 50);
    if (option == "--only") only = argv[i + 1];
  }
  Log::SetMinimumLevel(LogLevel::Error);

  HelloWorld hello(WorkerCount(0));
  std::vector<Phase> phases;
  // A hello-world in every pass, as the load may differ from pass to pass.
  auto helloPost = [](int c, long i, httplib::Client& client) {
    auto r = client.Post("/hello", PostForm("hello", c, i));
    return r && r->status == 200;
  };
  for (Pass pass : kPasses)
    phases.push_back({"hello-world form posts", hello.port, helloPost, pass});
  auto dir = std::filesystem::temp_directory_path() / ("scores-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::unique_ptr<ScoresUnderLoad> sqlite, postgres;
  if (only != "postgres") {
    sqlite = std::make_unique<ScoresUnderLoad>(StoreOptions{dir.string(), ""});
    AddScorePhases(phases, "SQLite", sqlite->port);
  }
  // The benchmark drops its tables first: only on a throw-away cluster.
  if (only != "sqlite" && std::getenv("ZORVANE_PG_THROWAWAY")) {
    OpenPostgres("postgresql://")->Run("DROP TABLE IF EXISTS players, day_records, schema_version");
    postgres = std::make_unique<ScoresUnderLoad>(StoreOptions{"", "postgresql://"});
    AddScorePhases(phases, "PostgreSQL", postgres->port);
  } else if (only != "sqlite") {
    std::printf(
        "PostgreSQL skipped: no throw-away cluster (run through "
        "tests/servers/scores/with-postgres)\n");
  }

  std::printf("%d clients, %.1f s a phase in %d rounds, %d server threads, %u cores\n", clients,
              seconds, rounds, WorkerCount(0), std::thread::hardware_concurrency());
  double loadBefore = LoadAverage();
  std::vector<double> passLoads;
  for (Pass pass : kPasses) {
    passLoads.push_back(LoadAverage());
    for (int round = 0; round < rounds; ++round)
      for (Phase& phase : phases)
        if (phase.pass == pass) Drive(phase, clients, seconds / rounds);
  }
  std::printf("load average %.1f before, %.1f after\n", loadBefore, LoadAverage());
  // Each pass beside its own hello-world, which comes first in it.
  for (size_t p = 0; p < std::size(kPasses); ++p) {
    std::printf("%s (load average %.1f at its start):\n", kPassNames[p], passLoads[p]);
    double helloPerSecond = 0;
    for (Phase& phase : phases) {
      if (phase.pass != kPasses[p]) continue;
      Report(phase, helloPerSecond);
      if (helloPerSecond == 0) helloPerSecond = phase.latencies.size() / phase.seconds;
    }
  }
  postgres.reset();
  sqlite.reset();
  std::filesystem::remove_all(dir);
  return 0;
}
