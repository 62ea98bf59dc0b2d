/*
 * Lets the calling threads do the database work themselves: each queues its statement, and whoever
 * finds the connection idle runs a batch with the mutex released, then hands out the results. The
 * queue, the flags and idle_ change only under the mutex.
 */
#include "servers/scores/StatementBatcher.h"

#include <algorithm>

namespace {
void RollbackQuietly(SqlConnection& connection) {
  try {
    connection.Rollback();
  } catch (const std::exception&) {
  }
}
}  // namespace

StatementBatcher::StatementBatcher(SqlConnectionPtr connection) : idle_(std::move(connection)) {}

SqlResult StatementBatcher::Run(std::string_view sql, const std::vector<SqlValue>& params) {
  // The queue holds a pointer to this local, which in turn refers to the caller's sql and params;
  // that works because Run does not return before done is set.
  Pending mine{sql, params, {}, {}, {}, false, false};
  std::unique_lock lock(mutex_);
  waiting_.push_back(&mine);
  while (!mine.done) {
    if (mine.taken || !idle_) {
      mine.wake.wait(lock);
      continue;
    }
    SqlConnectionPtr connection = std::move(idle_);
    // With 300 waiting, 256 go now and 44 stay queued; a caller not among the 256 goes round the
    // loop again.
    size_t count = std::min(waiting_.size(), kMaxBatch);
    std::vector<Pending*> batch(waiting_.begin(), waiting_.begin() + count);
    waiting_.erase(waiting_.begin(), waiting_.begin() + count);
    for (Pending* pending : batch) pending->taken = true;
    lock.unlock();
    RunBatch(*connection, batch);
    lock.lock();
    idle_ = std::move(connection);
    for (Pending* pending : batch) {
      pending->done = true;
      // Notified with the mutex held: otherwise the waiter could see done, return and destroy its
      // condition variable while it is still in use here.
      if (pending != &mine) pending->wake.notify_one();
    }
    // The connection is free again: the first caller still waiting takes the next batch.
    if (!waiting_.empty()) waiting_.front()->wake.notify_one();
  }
  lock.unlock();
  if (!mine.error.empty()) throw SqlError(mine.error);
  return std::move(mine.result);
}

size_t StatementBatcher::Waiting() {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

void StatementBatcher::RunBatch(SqlConnection& connection, std::vector<Pending*>& batch) {
  if (batch.size() == 1) return RunAlone(connection, *batch[0]);
  try {
    connection.BeginWrite();
    for (Pending* pending : batch) pending->result = connection.Run(pending->sql, pending->params);
    connection.Commit();
  } catch (const std::exception&) {
    // Each is run again on its own, so every caller hears what happened to its own statement.
    RollbackQuietly(connection);
    for (Pending* pending : batch) RunAlone(connection, *pending);
  }
}

void StatementBatcher::RunAlone(SqlConnection& connection, Pending& pending) {
  try {
    connection.BeginWrite();
    pending.result = connection.Run(pending.sql, pending.params);
    connection.Commit();
  } catch (const std::exception& failure) {
    // Clears the result of a statement that ran but whose commit failed.
    pending.result = {};
    pending.error = failure.what();
    RollbackQuietly(connection);
  }
}
