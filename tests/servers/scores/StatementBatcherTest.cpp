// Writes batched into one transaction: each caller hears the truth about its own statement.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "servers/scores/StatementBatcher.h"

namespace {
// A database of statement texts. Statements starting with "bad" fail, COMMIT fails while
// failingCommits is set, and the first statement holds until the gate opens, so that the test
// can queue the others behind it into one batch.
class FakeConnection : public SqlConnection {
 public:
  std::set<std::string>& committed;
  std::atomic<bool>& gate;
  bool failingCommits;
  int transactions = 0;
  std::atomic<bool> atGate{false};

  FakeConnection(std::set<std::string>& committed, std::atomic<bool>& gate, bool failingCommits)
      : committed(committed), gate(gate), failingCommits(failingCommits) {}
  void BeginMigration() override { Run("BEGIN"); }
  void BeginWrite() override { Run("BEGIN"); }

 protected:
  SqlResult Execute(std::string_view sql, const std::vector<SqlValue>&) override {
    std::string text(sql);
    if (text == "BEGIN" || text == "ROLLBACK") {
      open_.clear();
      transactions += text == "BEGIN";
      return {};
    }
    if (text == "COMMIT") {
      if (failingCommits) throw SqlError("disk full");
      committed.insert(open_.begin(), open_.end());
      open_.clear();
      return {};
    }
    atGate = true;
    while (!gate) std::this_thread::yield();
    if (text.starts_with("bad")) throw SqlError("refused " + text);
    open_.push_back(text);
    return {{}, 1};
  }

 private:
  std::vector<std::string> open_;
};

struct Case {
  const char* name;
  std::vector<std::string> statements;  // the first runs alone, the rest queue into one batch
  bool failingCommits;
  int transactions;  // begun, counting those tried again one by one
};

TEST(StatementBatcher, AnswersEachCallerWithWhatWasCommitted) {
  const Case cases[] = {
      {"all good", {"a", "b", "c", "d"}, false, 2},
      {"one bad in the batch", {"a", "b", "bad", "d"}, false, 5},
      {"commits fail", {"a", "b", "c"}, true, 4},
  };
  for (const Case& c : cases) {
    std::set<std::string> committed;
    std::atomic<bool> gate{false};
    auto owned = std::make_unique<FakeConnection>(committed, gate, c.failingCommits);
    FakeConnection& fake = *owned;
    StatementBatcher batcher(std::move(owned));
    std::vector<int> outcome(c.statements.size(), -1);  // 1 stored, 0 failed
    std::vector<std::thread> callers;
    for (size_t i = 0; i < c.statements.size(); ++i) {
      callers.emplace_back([&, i] {
        try {
          outcome[i] = batcher.Run(c.statements[i], {}).changes == 1;
        } catch (const SqlError&) {
          outcome[i] = 0;
        }
      });
      // The first caller holds the connection at the gate; the others queue behind it.
      while (i == 0 ? !fake.atGate : batcher.Waiting() != i) std::this_thread::yield();
    }
    gate = true;
    for (std::thread& caller : callers) caller.join();
    for (size_t i = 0; i < c.statements.size(); ++i) {
      bool stored = committed.count(c.statements[i]) > 0;
      EXPECT_EQ(outcome[i], stored ? 1 : 0) << c.name << ": " << c.statements[i];
      EXPECT_EQ(stored, !c.failingCommits && !c.statements[i].starts_with("bad"))
          << c.name << ": " << c.statements[i];
    }
    EXPECT_EQ(fake.transactions, c.transactions) << c.name;
  }
}
}  // namespace
