// Load on the score server from 64 concurrent clients on loopback: ranking reads and score
// posts, on SQLite and (when PostgreSQL is at hand, see tests/servers/scores/with-postgres) on
// PostgreSQL, beside a cpp-httplib hello-world server measured in the same run. Every phase is
// bounded in time and in requests and the program stops by itself.
//
//   bench_scores_load [--clients N] [--seconds S]
#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "servers/scores/ScoreService.h"
#include "servers/scores/ScoresCommandLine.h"

namespace {
using Clock = std::chrono::steady_clock;

// Bounds of one phase.
constexpr long kMaxRequestsPerClient = 200000;
constexpr int kSeedPlayers = 20000;
const char* const kCountries[] = {"DE", "FR", "IT", "JP", "US", "BR", "VN", "IN", "ES", "GB"};

struct Figures {
  double perSecond = 0, p50Ms = 0, p99Ms = 0;
  long requests = 0, failures = 0;
};

// Runs clients threads, each sending request(client, i, connection) on a keep-alive connection
// until the time or request bound, and gathers every latency.
Figures Drive(int port, int clients, double seconds,
              const std::function<bool(int, long, httplib::Client&)>& request) {
  std::vector<std::vector<float>> latencies(clients);
  std::atomic<long> failures{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_connection_timeout(5, 0);
      client.set_read_timeout(5, 0);
      latencies[c].reserve(1 << 16);
      while (!go) std::this_thread::yield();
      for (long i = 0; i < kMaxRequestsPerClient && Clock::now() < until; ++i) {
        auto start = Clock::now();
        bool ok = request(c, i, client);
        latencies[c].push_back(
            std::chrono::duration<float, std::milli>(Clock::now() - start).count());
        if (!ok) ++failures;
      }
    });
  }
  auto start = Clock::now();
  go = true;
  for (std::thread& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<float> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  Figures f;
  f.requests = static_cast<long>(all.size());
  f.failures = failures;
  f.perSecond = f.requests / elapsed;
  if (!all.empty()) {
    f.p50Ms = all[all.size() / 2];
    f.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  }
  return f;
}

void Report(const char* what, const Figures& f) {
  std::printf("%-34s %9.0f req/s   p50 %6.2f ms   p99 %6.2f ms   (%ld requests, %ld failed)\n",
              what, f.perSecond, f.p50Ms, f.p99Ms, f.requests, f.failures);
}

httplib::Params PostForm(int client, long i) {
  return {{"table", "useZorvane"},
          {"idUser", "bench" + std::to_string(client) + "x" + std::to_string(i % 500)},
          {"name", "Runner " + std::to_string(client)},
          {"avatar", "Null"},
          {"score", std::to_string(1000 + i)},
          {"country", kCountries[client % 10]},
          {"win", "1"},
          {"lose", "0"},
          {"fail", "0"}};
}

// The hello-world: the same library, pool and backlog, answering a form post with a constant.
Figures HelloWorld(int clients, double seconds, int threads) {
  httplib::Server server;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_tcp_nodelay(true);
  server.set_keep_alive_max_count(100);
  server.set_keep_alive_timeout(2);
  int listening = -1;
  server.set_socket_options([&](int socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening = socket;
  });
  server.Post("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("Done", "text/plain");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  ::listen(listening, 1024);
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Figures f = Drive(port, clients, seconds, [](int c, long i, httplib::Client& client) {
    auto r = client.Post("/hello", PostForm(c, i));
    return r && r->status == 200;
  });
  server.stop();
  thread.join();
  return f;
}

void MeasureScores(const char* name, const StoreOptions& options, int clients, double seconds) {
  ServiceSettings settings;
  settings.port = 0;
  // The benchmark is all one address and very few devices: limits and the rise rule are off.
  settings.limits.postsPerMinutePerDevice = 0;
  settings.limits.requestsPerMinutePerAddress = 0;
  settings.limits.maxRisePerSecond = 0;
  settings.limits.maxFirstScore = 1LL << 40;
  auto store = OpenStore(options, static_cast<size_t>(WorkerCount(0)));
  for (int p = 0; p < kSeedPlayers; ++p)
    store->SavePost({"seed" + std::to_string(p), "Seed " + std::to_string(p), "Null",
                     kCountries[p % 10], (p * 7919LL) % 1000000, p % 7, p % 5, 0},
                    NowMs(), 0);
  ScoreService service(*store, settings);
  int port = service.Bind();
  std::thread thread([&] { service.Listen(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  std::string label = std::string(name) + " country ranking reads";
  Report(label.c_str(), Drive(port, clients, seconds, [](int c, long, httplib::Client& client) {
           auto r = client.Post(
               "/GetScoreCountryZV.php",
               httplib::Params{
                   {"table", "useZorvane"}, {"limit", "30"}, {"country", kCountries[c % 10]}});
           return r && r->status == 200 && r->body.size() > 100;
         }));
  label = std::string(name) + " race ranking reads";
  Report(label.c_str(), Drive(port, clients, seconds, [](int, long, httplib::Client& client) {
           auto r = client.Post("/GetDataMultiplayerZV.php",
                                httplib::Params{{"table", "useZorvane"}, {"limit", "30"}});
           return r && r->status == 200;
         }));
  label = std::string(name) + " score posts";
  Report(label.c_str(), Drive(port, clients, seconds, [](int c, long i, httplib::Client& client) {
           auto r = client.Post("/PostScoreZV.php", PostForm(c, i));
           return r && r->body == "Done";
         }));
  service.Stop();
  thread.join();
}
}  // namespace

int main(int argc, char** argv) {
  int clients = 64;
  double seconds = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--clients") clients = std::clamp(std::atoi(argv[i + 1]), 1, 512);
    if (option == "--seconds") seconds = std::clamp(std::atof(argv[i + 1]), 0.2, 30.0);
  }
  Log::SetMinimumLevel(LogLevel::Error);
  std::printf("%d clients, %.1f s a phase, %d server threads, %u cores\n", clients, seconds,
              WorkerCount(0), std::thread::hardware_concurrency());
  Report("hello-world form posts", HelloWorld(clients, seconds, WorkerCount(0)));

  auto dir = std::filesystem::temp_directory_path() / ("scores-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  MeasureScores("SQLite", {dir.string(), ""}, clients, seconds);
  std::filesystem::remove_all(dir);

  // The benchmark drops its tables first: only on a throw-away cluster.
  if (std::getenv("ZORVANE_PG_THROWAWAY")) {
    auto connection = OpenPostgres("postgresql://");
    connection->Run("DROP TABLE IF EXISTS players, day_records, schema_version");
    connection.reset();
    MeasureScores("PostgreSQL", {"", "postgresql://"}, clients, seconds);
  } else {
    std::printf(
        "PostgreSQL skipped: no throw-away cluster (run through "
        "tests/servers/scores/with-postgres)\n");
  }
  return 0;
}
