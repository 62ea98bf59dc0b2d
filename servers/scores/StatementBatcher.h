#pragma once
// Writes from many threads, run many to a transaction on one connection of their own. A caller
// that finds the connection free takes every statement waiting (its own among them) and commits
// them as one batch; the others wait for it or for the next batch. Each caller is answered with
// its own statement's result, and only once its batch has committed.
//
// For SQLite: our connections then never fight for its one write lock (whose busy wait sleeps up
// to 100 ms at a time), and one sync to disk covers the batch.

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "servers/scores/SqlConnection.h"

class StatementBatcher {
 public:
  explicit StatementBatcher(SqlConnectionPtr connection);
  // Runs the statement in a batch, in arrival order; throws SqlError when it failed (a failing
  // statement is run again on its own, so it never fails the others of its batch).
  SqlResult Run(std::string_view sql, const std::vector<SqlValue>& params);

  // Callers whose statement waits for the next batch.
  size_t Waiting();

  static constexpr size_t kMaxBatch = 256;

 private:
  struct Pending {
    std::string_view sql;
    const std::vector<SqlValue>& params;
    std::condition_variable wake;
    SqlResult result;
    std::string error;
    bool taken = false;  // in a batch
    bool done = false;
  };
  void RunBatch(SqlConnection& connection, std::vector<Pending*>& batch);
  void RunAlone(SqlConnection& connection, Pending& pending);

  SqlConnectionPtr idle_;  // null while a batch runs
  std::mutex mutex_;
  std::vector<Pending*> waiting_;
};
