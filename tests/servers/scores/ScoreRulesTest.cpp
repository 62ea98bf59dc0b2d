/*
 * Checks the scores server's rules as plain calls, with no server or database behind them. Names
 * are cleaned into a form that fits the ranking rows, while avatar addresses are only accepted or
 * refused. The rate limiter is handed its time by the caller, so the tests move through minutes
 * without waiting. The command line parser reports a bad line through its error text, which stays
 * empty for a good one.
 */
#include <gtest/gtest.h>

#include "servers/scores/RateLimiter.h"
#include "servers/scores/ScoreRules.h"
#include "servers/scores/ScoresCommandLine.h"

TEST(ScoreRules, CleanNameDropsMarkupSeparatorsAndControls) {
  // A whole tag vanishes without a trace, while a separator, a control character or a lone > turns
  // into a space. Runs of spaces shrink to one, the ends are trimmed, and a name with nothing left
  // becomes Null.
  const std::pair<std::string, std::string> cases[] = {
      {"Ann", "Ann"},
      {"  Ann   Lee ", "Ann Lee"},
      {"<b>Bo</b>", "Bo"},
      {"a;b\nc\td", "a b c d"},
      {"<img src=x onerror=alert(1)>", "Null"},
      {"", "Null"},
      {"Ünïcødé 名前", "Ünïcødé 名前"},
      {"x>y", "x y"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CleanName(in), out) << in;
}

TEST(ScoreRules, AvatarAddressesAreHttpWithoutRowSeparators) {
  EXPECT_TRUE(IsAvatarAddress("Null"));
  EXPECT_TRUE(IsAvatarAddress("https://a.example/p.jpg?size=2"));
  EXPECT_FALSE(IsAvatarAddress("ftp://a.example/p.jpg"));
  EXPECT_FALSE(IsAvatarAddress("https://a.example/p q.jpg"));
  // Nothing but the length is wrong with this one.
  EXPECT_FALSE(IsAvatarAddress("https://a.example/" + std::string(600, 'p')));
}

TEST(ScoreRules, RateLimiterCountsPerKeyAndMinuteWithinItsTable) {
  // Both limits are 2, so a third call by one key and a third key are each refused within the
  // minute.
  RateLimiter limiter(2, 2);
  EXPECT_TRUE(limiter.Allow("a", 0));
  EXPECT_TRUE(limiter.Allow("a", 1));
  EXPECT_FALSE(limiter.Allow("a", 2));
  EXPECT_TRUE(limiter.Allow("b", 3));
  EXPECT_FALSE(limiter.Allow("c", 4));      // the table is full this minute
  EXPECT_TRUE(limiter.Allow("c", 60'000));  // the old windows make room
  EXPECT_TRUE(limiter.Allow("a", 60'001));
}

TEST(ScoresCommandLine, ReadsOptionsAndRefusesBadOnes) {
  // Zero is a valid value for both the port and the posts per minute.
  ScoresCommandLine line = ParseCommandLine({"--port", "0", "--data-dir", "/tmp/x", "--threads",
                                             "3", "--max-rise-per-second", "7",
                                             "--posts-per-minute", "0", "--db-connections", "8"});
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.service.port, 0);
  EXPECT_EQ(line.store.dataDir, "/tmp/x");
  EXPECT_EQ(line.service.threads, 3);
  EXPECT_EQ(line.store.connections, 8);
  EXPECT_EQ(line.service.limits.maxRisePerSecond, 7);
  EXPECT_EQ(line.service.limits.postsPerMinutePerDevice, 0);

  ScoresCommandLine admin = ParseCommandLine({"admin", "--db", "postgresql://h/db", "counts"});
  EXPECT_TRUE(admin.admin);
  EXPECT_EQ(admin.store.db, "postgresql://h/db");
  EXPECT_EQ(admin.adminWords, std::vector<std::string>{"counts"});

  const std::vector<std::string> bad[] = {{"--port", "70000"},
                                          {"--port"},
                                          {"--port", "-1"},
                                          {"--threads", "x"},
                                          {"--db-connections", "5000"},
                                          {"--db", "mysql://h"},
                                          {"--frobnicate"},
                                          {"admin"}};
  for (const auto& words : bad) EXPECT_NE(ParseCommandLine(words).error, "") << words[0];
  // The bare admin line is refused above for lack of a command; with --help it needs none.
  EXPECT_TRUE(ParseCommandLine({"admin", "--help"}).help);
}
