#pragma once
// A score server in the test's own process on a free port, on SQLite in a fresh directory or on
// the PostgreSQL that tests/servers/scores/with-postgres started (emptied first).

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "servers/scores/ScoreService.h"
#include "servers/scores/ScoreStore.h"
#include "servers/scores/ScoresCommandLine.h"

enum class Database { Sqlite, Postgres };

// libpq takes everything else from the PG* variables that with-postgres sets.
inline const char* kPostgresAddress = "postgresql://";

// Why the PostgreSQL tests cannot run here, or empty when they can.
inline std::string PostgresSkipReason() {
  if (const char* why = std::getenv("ZORVANE_PG_SKIP")) return why;
  // The tests drop their tables: only a throw-away cluster of with-postgres will do.
  if (!std::getenv("ZORVANE_PG_THROWAWAY"))
    return "no throw-away PostgreSQL: run through tests/servers/scores/with-postgres";
  return {};
}

inline void EmptyPostgres() {
  SqlConnectionPtr connection = OpenPostgres(kPostgresAddress);
  connection->Run("DROP TABLE IF EXISTS players, day_records, schema_version");
}

class ScoresFixture : public ::testing::TestWithParam<Database> {
 protected:
  void SetUp() override {
    if (GetParam() == Database::Postgres) {
      std::string why = PostgresSkipReason();
      if (!why.empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
      EmptyPostgres();
      options_.db = kPostgresAddress;
    } else {
      dir_ = std::filesystem::temp_directory_path() /
             ("scores-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial_));
      std::filesystem::remove_all(dir_);
      options_.dataDir = dir_.string();
    }
    ScoreService::clock = nullptr;
    settings.port = 0;
    settings.threads = 4;
    settings.keepAliveRequests = 1;  // lets the server stop at once
    settings.limits.postsPerMinutePerDevice = 0;
    settings.limits.requestsPerMinutePerAddress = 0;
  }
  void TearDown() override {
    StopServer();
    store.reset();
    ScoreService::clock = nullptr;
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Opens the store and starts answering with the current settings.
  void StartServer() {
    if (!store) store = OpenStore(options_, 4);
    service = std::make_unique<ScoreService>(*store, settings);
    port = service->Bind();
    ASSERT_GT(port, 0);
    thread_ = std::thread([this] { service->Listen(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
  }
  void StopServer() {
    if (service) service->Stop();
    if (thread_.joinable()) thread_.join();
    client.reset();
    service.reset();
  }
  void ReopenStore() {
    StopServer();
    store.reset();
    store = OpenStore(options_, 4);
  }

  struct Reply {
    int status = 0;
    std::string body;
  };
  Reply Send(const std::string& script, const httplib::Params& form) {
    auto result = client->Post(("/" + script).c_str(), form);
    if (!result) return {0, "transport error"};
    return {result->status, result->body};
  }
  // A valid post with the fields given replacing the defaults.
  Reply PostScore(std::map<std::string, std::string> fields) {
    std::map<std::string, std::string> form = {{"table", "useZorvane"},
                                               {"idUser", "device1"},
                                               {"name", "Ann"},
                                               {"avatar", "Null"},
                                               {"score", "100"},
                                               {"country", "DE"},
                                               {"win", "0"},
                                               {"lose", "0"},
                                               {"fail", "0"}};
    for (auto& [name, value] : fields) form[name] = value;
    httplib::Params params(form.begin(), form.end());
    return Send("PostScoreZV.php", params);
  }
  Reply Ranking(const std::string& script, const std::string& country = "") {
    httplib::Params form = {{"table", "useZorvane"}, {"limit", "30"}};
    if (!country.empty()) form.emplace("country", country);
    return Send(script, form);
  }

  StoreOptions options_;
  ServiceSettings settings;
  std::unique_ptr<ScoreStore> store;
  std::unique_ptr<ScoreService> service;
  std::unique_ptr<httplib::Client> client;
  int port = -1;

 private:
  static inline int serial_ = 0;
  std::filesystem::path dir_;
  std::thread thread_;
};
