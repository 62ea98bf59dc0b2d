// Reads from many worker threads on a few PostgreSQL connections in pipeline mode. Each lane is
// one connection and one thread. A worker puts its statement in the queue that all lanes share
// and waits; a lane takes everything queued once its last lot is answered, sends it as one lot,
// and hands each answer back as it arrives. One connection per worker made every read a round
// trip that woke a database process, and on a loaded machine those wake-ups cost more than the
// reads.
//
// A call identical to one still queued joins it and shares its answer: a ranking is asked for by
// many players at once. A statement is shared only by calls that came in before a lane took it,
// so every answer still reads the database as it stood after its call came in.
#include <libpq-fe.h>
#include <linux/futex.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "servers/scores/PostgresResults.h"
#include "servers/scores/SqlConnection.h"

namespace {
using Clock = std::chrono::steady_clock;
using PostgresResults::Texts;

// After a failed connect a lane fails its statements at once for this long (their callers read
// another way) instead of trying again for each.
constexpr auto kReconnectPause = std::chrono::seconds(1);

// One statement and its answer, shared by every call that joined it. The calls wait on the
// futex itself: one wake-up reaches them all, and a waiter sleeps at once (the standard waits
// spin and yield the processor first, and on a busy machine each yield is a thread switch).
class Statement {
 public:
  Statement(std::string_view sql, const std::vector<SqlValue>& params) : sql(sql), texts(params) {}
  ~Statement() { PQclear(answer); }

  void Finish(PGresult* result, std::string why) {
    answer = result;
    error = std::move(why);
    done_.store(1, std::memory_order_release);
    syscall(SYS_futex, &done_, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
  }
  void Wait() {
    while (done_.load(std::memory_order_acquire) == 0)
      syscall(SYS_futex, &done_, FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0);
  }

  const std::string_view sql;  // the first caller's, who waits until it is answered
  const Texts texts;
  PGresult* answer = nullptr;  // set once, before done; then only read
  std::string error;           // when there is no answer

 private:
  std::atomic<uint32_t> done_{0};
};
using StatementPtr = std::shared_ptr<Statement>;

// The statement and each parameter with its length, so that no two statements read alike.
std::string KeyOf(std::string_view sql, const std::vector<SqlValue>& params) {
  std::string key(sql);
  for (const SqlValue& value : params) {
    std::string text = PostgresResults::Text(value);
    key += '\0';
    key += std::to_string(text.size());
    key += ':';
    key += text;
  }
  return key;
}

void WakeUp(int eventFd) {
  uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(eventFd, &one, sizeof one);
}

// The statements no lane has taken yet. While every lane has reads in flight they wait here, and
// the calls that come in meanwhile join them; a lane with nothing in flight is woken at once.
class Queue {
 public:
  // The statement that will answer the call: the identical one waiting, or a new one.
  StatementPtr Join(std::string_view sql, const std::vector<SqlValue>& params) {
    int idle = -1;
    StatementPtr statement;
    {
      std::lock_guard lock(mutex_);
      auto [waiting, added] = byKey_.try_emplace(KeyOf(sql, params));
      if (!added) return waiting->second;
      statement = waiting->second = std::make_shared<Statement>(sql, params);
      queued_.push_back(statement);
      if (!idle_.empty()) {
        idle = idle_.back();
        idle_.pop_back();
      }
    }
    if (idle >= 0) WakeUp(idle);
    return statement;
  }

  // Everything queued, for the lane whose wake-up is lane, which has nothing in flight. A lane
  // that finds nothing is noted as idle, to be woken for the next statement.
  std::vector<StatementPtr> Take(int lane) {
    std::lock_guard lock(mutex_);
    std::vector<StatementPtr> taken;
    taken.swap(queued_);
    byKey_.clear();  // a call from here on waits for a statement sent after it came in
    auto noted = std::find(idle_.begin(), idle_.end(), lane);
    bool idle = taken.empty();
    if (idle && noted == idle_.end()) idle_.push_back(lane);
    if (!idle && noted != idle_.end()) idle_.erase(noted);
    return taken;
  }

 private:
  std::mutex mutex_;
  std::vector<StatementPtr> queued_;
  std::unordered_map<std::string, StatementPtr> byKey_;  // the queued, by KeyOf
  std::vector<int> idle_;                                // lanes' wake-ups
};

// What a lane sent, in order, so that each answer finds its statement.
struct Sent {
  enum Kind { Prepare, Query, Sync } kind;
  StatementPtr statement = nullptr;  // a query's
  std::string sql = {};              // a prepare's, forgotten when it fails
};

class Lane {
 public:
  Lane(std::string address, Queue& queue) : address_(std::move(address)), queue_(queue) {
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread([this] {
      pthread_setname_np(pthread_self(), "scores-pg-lane");  // for top -H and the like
      Loop();
    });
  }
  ~Lane() {
    stopping_ = true;
    WakeUp(wake_);
    thread_.join();
    close(wake_);
    if (conn_) PQfinish(conn_);
  }

 private:
  // Sends what is queued once the last lot is answered, waits for answers or new statements,
  // hands the answers back. While a lot is in flight the calls that come in gather in the queue
  // and identical ones join: sending what had come in each time round, with lots still in flight,
  // spread the calls over more statements, each one a run in the database and a wake-up here,
  // and the lanes fell behind.
  void Loop() {
    for (;;) {
      if (stopping_ && sent_.empty()) return;
      if (sent_.empty()) {
        std::vector<StatementPtr> lot = queue_.Take(wake_);
        if (!lot.empty()) {
          Send(lot);
          continue;  // a lot that could not be sent leaves nothing in flight
        }
      }
      Wait();
      Receive();
    }
  }

  void Wait() {
    bool talking = conn_ && (!sent_.empty() || flushing_);
    pollfd fds[2] = {{wake_, POLLIN, 0},
                     {talking ? PQsocket(conn_) : -1,
                      static_cast<short>(POLLIN | (flushing_ ? POLLOUT : 0)), 0}};
    if (poll(fds, 2, -1) < 0) return;
    if (fds[0].revents & POLLIN) {
      uint64_t count;
      [[maybe_unused]] ssize_t read = ::read(wake_, &count, sizeof count);
    }
    if (talking && (fds[1].revents & POLLOUT)) Flush();
  }

  bool Connected() {
    if (conn_) return true;
    if (Clock::now() < retryAt_) return false;
    conn_ = PQconnectdb(address_.c_str());
    if (PQstatus(conn_) == CONNECTION_OK) {
      PQclear(PQexec(conn_, "SET client_min_messages = warning"));
      if (PQsetnonblocking(conn_, 1) == 0 && PQenterPipelineMode(conn_) == 1) return true;
    }
    why_ = PQerrorMessage(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    retryAt_ = Clock::now() + kReconnectPause;
    return false;
  }

  void Send(std::vector<StatementPtr>& lot) {
    if (!Connected()) {
      for (StatementPtr& statement : lot)
        statement->Finish(nullptr, "cannot connect to PostgreSQL: " + why_);
      return;
    }
    bool sent = true;
    for (StatementPtr& statement : lot) {
      auto found = prepared_.find(std::string(statement->sql));
      if (found == prepared_.end()) {
        std::string name = "p";  // never reused while it may exist
        name += std::to_string(++named_);
        found = prepared_.emplace(std::string(statement->sql), name).first;
        sent = sent && PQsendPrepare(conn_, name.c_str(), found->first.c_str(),
                                     statement->texts.Count(), nullptr) == 1;
        sent_.push_back({Sent::Prepare, nullptr, found->first});
      }
      sent = sent && PQsendQueryPrepared(conn_, found->second.c_str(), statement->texts.Count(),
                                         statement->texts.values.data(), nullptr, nullptr, 0) == 1;
      sent_.push_back({Sent::Query, std::move(statement)});
    }
    // One sync for the lot: the database answers it in one go.
    if (!sent || PQpipelineSync(conn_) != 1) return Drop();
    sent_.push_back({Sent::Sync});
    Flush();
  }

  void Flush() {
    int flushed = PQflush(conn_);
    if (flushed < 0) return Drop();
    flushing_ = flushed == 1;
  }

  // Every statement sent, and every sync, has one answer, in the order sent (the nulls that
  // libpq puts between the answers only part them); each is handed back as it comes.
  void Receive() {
    if (!conn_ || sent_.empty()) return;
    if (PQconsumeInput(conn_) != 1) return Drop();
    for (int nulls = 0; !sent_.empty() && !PQisBusy(conn_) && nulls < 2;) {
      PGresult* answer = PQgetResult(conn_);
      if (!answer) {
        ++nulls;
        continue;
      }
      nulls = 0;
      Sent front = std::move(sent_.front());
      sent_.pop_front();
      if (front.kind == Sent::Query) {
        front.statement->Finish(answer, "");  // read by its callers, which keeps the lane free
      } else {
        if (front.kind == Sent::Prepare && PQresultStatus(answer) != PGRES_COMMAND_OK)
          prepared_.erase(front.sql);
        PQclear(answer);
      }
    }
    if (PQstatus(conn_) == CONNECTION_BAD) Drop();
  }

  // The connection is lost: every statement on it fails, and the next lot opens a new one.
  void Drop() {
    std::string why = std::string("postgresql: ") + PQerrorMessage(conn_);
    for (Sent& sent : sent_)
      if (sent.statement) sent.statement->Finish(nullptr, why);
    sent_.clear();
    prepared_.clear();
    PQfinish(conn_);
    conn_ = nullptr;
    flushing_ = false;
  }

  std::string address_;
  Queue& queue_;
  std::thread thread_;
  int wake_ = -1;
  std::atomic<bool> stopping_{false};
  // The lane's thread alone uses these.
  PGconn* conn_ = nullptr;
  bool flushing_ = false;
  std::deque<Sent> sent_;
  std::unordered_map<std::string, std::string> prepared_;  // statement text -> its name
  long long named_ = 0;
  std::string why_;
  Clock::time_point retryAt_{};
};

class PostgresPipeline : public SqlPipeline {
 public:
  PostgresPipeline(const std::string& address, size_t lanes) {
    for (size_t i = 0; i < std::max<size_t>(1, lanes); ++i)
      lanes_.push_back(std::make_unique<Lane>(address, queue_));
  }

  SqlResult Run(std::string_view sql, const std::vector<SqlValue>& params) override {
    StatementPtr statement = queue_.Join(sql, params);
    statement->Wait();
    if (!statement->answer) throw SqlError(statement->error);
    return PostgresResults::Read(statement->answer, nullptr);
  }

 private:
  Queue queue_;  // outlives the lanes, which take from it
  std::vector<std::unique_ptr<Lane>> lanes_;
};
}  // namespace

SqlPipelinePtr OpenPostgresPipeline(const std::string& address, size_t lanes) {
  return std::make_unique<PostgresPipeline>(address, lanes);
}
