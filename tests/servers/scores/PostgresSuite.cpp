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
