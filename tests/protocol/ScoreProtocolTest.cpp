/*
 * Checks the text records of the score protocol, whose fields are separated by semicolons. Ranking
 * lines are read leniently, with unusable ones skipped, and hold no rank, which comes from their
 * position. Other records go through SplitRecord, which refuses a wrong field count.
 */
#include <gtest/gtest.h>

#include "protocol/ScoreProtocol.h"

using namespace ScoreProtocol;

TEST(ScoreProtocol, RankingRowsTakeTheirRankFromTheLineNumber) {
  struct Case {
    std::string body;
    std::vector<std::pair<int, std::string>> rankAndName;
  };
  // In the second case the blank line uses up rank 2, so C gets 3. In the third, B's surplus field
  // is ignored.
  const Case cases[] = {
      {"A;Null;10\nB;Null;9\n", {{1, "A"}, {2, "B"}}},
      {"A;Null;10\n\nC;Null;8", {{1, "A"}, {3, "C"}}},
      {"A;Null\nB;Null;9;extra", {{2, "B"}}},  // too few fields: skipped, still counted
      {"null", {}},
      {"", {}},
      {"\n\n", {}},
  };
  for (const Case& c : cases) {
    std::vector<RankingRow> rows = ParseRanking(c.body);
    std::vector<std::pair<int, std::string>> got;
    for (const RankingRow& row : rows) got.emplace_back(row.rank, row.name);
    EXPECT_EQ(got, c.rankAndName) << c.body;
  }
  std::vector<RankingRow> rows = ParseRanking("Ann;https://a/p.png;1234\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].avatar, "https://a/p.png");
  EXPECT_EQ(rows[0].value, "1234");
}

TEST(ScoreProtocol, RankingIsBoundedInRowsAndNameLength) {
  std::string body;
  // Both the 1000 rows and the 100-letter names exceed their limits, so each has to be cut.
  for (int i = 0; i < 1000; ++i) body += std::string(100, 'n') + ";Null;1\n";
  std::vector<RankingRow> rows = ParseRanking(body);
  ASSERT_EQ(rows.size(), size_t(kRankingLimit));
  // size() counts bytes, which equals characters here because the name is plain ASCII.
  EXPECT_EQ(rows[0].name.size(), kMaxNameCharacters);
  // A cut never splits a character.
  EXPECT_EQ(CutCharacters("ééé", 2), "éé");
  EXPECT_EQ(CutCharacters("ab", 5), "ab");
}

TEST(ScoreProtocol, FormatRankingIsReadBackAsWritten) {
  std::vector<RankingRow> rows = {{1, "A", "Null", "5"}, {2, "B", "https://x/b.png", "4"}};
  std::string body = FormatRanking(rows);
  // The ranks aren't written; reading gives 1 and 2 back from the line order.
  EXPECT_EQ(body, "A;Null;5\nB;https://x/b.png;4\n");
  std::vector<RankingRow> back = ParseRanking(body);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].avatar, "https://x/b.png");
  EXPECT_EQ(back[1].rank, 2);
}

TEST(ScoreProtocol, RecordsNeedTheirExactFieldCount) {
  EXPECT_TRUE(SplitRecord("a;b;1;2;3;4", kMissionFields));
  // Five and seven fields are both refused where six are needed.
  EXPECT_FALSE(SplitRecord("a;b;1;2;3", kMissionFields));
  EXPECT_FALSE(SplitRecord("a;b;1;2;3;4;5", kMissionFields));
  EXPECT_FALSE(SplitRecord("null", kChallengeFields));
  // Only semicolons separate fields, so a decimal comma stays inside its value.
  EXPECT_EQ(SplitRecord("a;b;RUN;1;2,5", kChallengeFields)->at(4), "2,5");
  EXPECT_EQ(PathOf(Script::GetChallenge), "GetChallenge.php");
}
