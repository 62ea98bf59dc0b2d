#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/servers/scores/ScoresFixture.h"
#include "tests/servers/scores/ScoresProcess.h"

using ScoresServer = ScoresFixture;
INSTANTIATE_TEST_SUITE_P(Postgres, ScoresServer, ::testing::Values(Database::Postgres),
                         [](const auto&) { return std::string("OnPostgres"); });

// Two server processes on one database answer alike: nothing that ranks is kept in one process.
TEST(ScoresOnPostgres, TwoServerProcessesGiveTheSameAnswers) {
  std::string why = PostgresSkipReason();
  if (!why.empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
  EmptyPostgres();
  std::vector<std::string> arguments = {"--db", kPostgresAddress,        "--threads",
                                        "2",    "--keep-alive-requests", "1"};
  ScoresProcess one(arguments), two(arguments);
  ASSERT_GT(one.port(), 0);
  ASSERT_GT(two.port(), 0);
  httplib::Client first("127.0.0.1", one.port()), second("127.0.0.1", two.port());
  httplib::Params post = {{"table", "useZorvane"},
                          {"idUser", "p1"},
                          {"name", "Pia"},
                          {"avatar", "Null"},
                          {"score", "77"},
                          {"country", "IT"},
                          {"win", "1"},
                          {"lose", "0"},
                          {"fail", "0"}};
  auto done = first.Post("/PostScoreZV.php", post);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->body, "Done");
  post.find("idUser")->second = "p2";
  post.find("score")->second = "88";
  ASSERT_TRUE(second.Post("/PostScoreZV.php", post));
  httplib::Params ranking = {{"table", "useZorvane"}, {"limit", "30"}, {"country", "IT"}};
  auto a = first.Post("/GetScoreCountryZV.php", ranking);
  auto b = second.Post("/GetScoreCountryZV.php", ranking);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->body, "Pia;Null;88\nPia;Null;77\n");
  EXPECT_EQ(a->body, b->body);
}

// Ranking reads from many threads share a few pipelined connections: each caller hears the
// answer to its own statement, and a failing one fails only its caller.
TEST(ScoresOnPostgres, PipelinedReadsAnswerEachCallerItsOwnStatement) {
  std::string why = PostgresSkipReason();
  if (!why.empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
  SqlPipelinePtr pipeline = OpenPostgresPipeline(kPostgresAddress, 2);
  std::atomic<int> wrong{0}, failed{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < 12; ++t)
    callers.emplace_back([&, t] {
      for (long long i = 0; i < 200; ++i) {
        long long asked = t * 1000 + i;
        try {
          if (t == 0 && i % 20 == 0) {
            pipeline->Run("SELECT * FROM no_such_table WHERE 1 = $1", {asked});
            ++wrong;  // it cannot succeed
          } else {
            SqlResult answer = pipeline->Run("SELECT CAST($1 AS BIGINT) * 2, $2", {asked, "x"});
            if (answer.rows != std::vector<SqlRow>{{std::to_string(asked * 2), "x"}}) ++wrong;
          }
        } catch (const SqlError&) {
          if (!(t == 0 && i % 20 == 0)) ++failed;
        }
      }
    });
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(wrong, 0);
  // Only the statements that came in together with a failing one may fail with it.
  EXPECT_LT(failed, 12 * 200 / 4);
  EXPECT_EQ(pipeline->Run("SELECT 7", {}).rows, std::vector<SqlRow>{{"7"}});
}

// Many callers asking the same read at once share statements, yet a read asked after a write sees
// it: a caller joins only a statement that has not been sent yet. Every run of the statement takes
// a number from a sequence, so the numbers seen count the statements the database ran.
TEST(ScoresOnPostgres, IdenticalReadsShareAStatementAndSeeEveryWriteBeforeThem) {
  std::string why = PostgresSkipReason();
  if (!why.empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
  SqlConnectionPtr writer = OpenPostgres(kPostgresAddress);
  writer->Run("DROP TABLE IF EXISTS pipeline_counter");
  writer->Run("DROP SEQUENCE IF EXISTS pipeline_runs");
  writer->Run("CREATE TABLE pipeline_counter (n BIGINT NOT NULL)");
  writer->Run("CREATE SEQUENCE pipeline_runs");
  writer->Run("INSERT INTO pipeline_counter (n) VALUES (0)");
  const char* read = "SELECT n, nextval('pipeline_runs') FROM pipeline_counter";
  SqlPipelinePtr pipeline = OpenPostgresPipeline(kPostgresAddress, 2);

  std::atomic<bool> writing{true};
  std::atomic<long> calls{0};
  std::mutex seenMutex;
  std::set<std::string> runs;  // the sequence's numbers seen
  auto ask = [&] {
    SqlRow row = pipeline->Run(read, {}).rows.at(0);
    ++calls;
    std::lock_guard lock(seenMutex);
    runs.insert(row[1]);
    return std::stoll(row[0]);
  };
  std::vector<std::thread> readers;
  for (int t = 0; t < 16; ++t)
    readers.emplace_back([&] {
      while (writing) ask();
    });
  int stale = 0;
  for (long long i = 1; i <= 200; ++i) {
    writer->Run("UPDATE pipeline_counter SET n = $1", {i});
    if (ask() != i) ++stale;
  }
  writing = false;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(stale, 0);
  EXPECT_LT(static_cast<long>(runs.size()), calls.load()) << "no two calls shared a statement";
}

// A lane sends its next lot only once the last one is answered, so the calls that come in
// meanwhile gather in the queue and identical ones share a statement. Slow statements set the
// times on one lane: a second lot (a short statement, then a long one) is in flight from 0.3 s to
// 1.5 s. The long one sends a row bigger than the database's output buffer before it sleeps, so
// the short one's answer arrives at 0.6 s. One call comes before that answer and one after; one
// run of the statement answers both.
TEST(ScoresOnPostgres, CallsWhileALotIsInFlightWaitForAllOfItAndShareAStatement) {
  std::string why = PostgresSkipReason();
  if (!why.empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
  SqlConnectionPtr writer = OpenPostgres(kPostgresAddress);
  writer->Run("DROP SEQUENCE IF EXISTS lot_runs");
  writer->Run("CREATE SEQUENCE lot_runs");
  SqlPipelinePtr pipeline = OpenPostgresPipeline(kPostgresAddress, 1);
  std::string before, after;
  auto at = [&pipeline](double seconds, const char* sql, std::string* run) {
    return std::thread([&pipeline, seconds, sql, run] {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      SqlResult answer = pipeline->Run(sql, {});
      if (run) *run = answer.rows.at(0).at(0);
    });
  };
  std::vector<std::thread> calls;
  calls.push_back(at(0, "SELECT pg_sleep(0.3)", nullptr));
  calls.push_back(at(0.1, "SELECT pg_sleep(0.3), 'short'", nullptr));
  calls.push_back(at(0.15,
                     "SELECT s FROM (SELECT repeat('x', 20000) AS s"
                     " UNION ALL SELECT CAST(pg_sleep(0.9) AS TEXT)) AS long",
                     nullptr));
  calls.push_back(at(0.45, "SELECT nextval('lot_runs')", &before));
  calls.push_back(at(1.0, "SELECT nextval('lot_runs')", &after));
  for (std::thread& call : calls) call.join();
  EXPECT_EQ(before, after) << "the call before the short answer was sent on its own";
}

// The database drops the pipelined connections: the reads in flight are read again alone, and
// the next ones go through a connection opened anew.
TEST(ScoresOnPostgres, RankingsAreReadAfterTheDatabaseDropsTheReadConnections) {
  std::string why = PostgresSkipReason();
  if (!why.empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
  EmptyPostgres();
  std::unique_ptr<ScoreStore> store = OpenStore({"", kPostgresAddress}, 8);
  ASSERT_TRUE(store->SavePost({"d1", "Ada", "Null", "DE", 5, 0, 0, 0}, 1, 0));
  ASSERT_EQ(store->CountryRanking("DE", 30).size(), 1u);
  SqlResult dropped =
      OpenPostgres(kPostgresAddress)
          ->Run(
              "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
              " WHERE pid <> pg_backend_pid() AND query LIKE 'SELECT name, avatar, score%'");
  ASSERT_FALSE(dropped.rows.empty());
  for (int i = 0; i < 3; ++i) {
    std::vector<ScoreProtocol::RankingRow> rows = store->CountryRanking("DE", 30);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Ada");
  }
}
