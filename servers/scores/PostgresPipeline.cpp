// Reads from many worker threads on a few PostgreSQL connections in pipeline mode. Each lane is
// one connection and one thread: a worker hands its statement to a lane and waits; the lane sends
// what has come in each time it wakes (for answers, or for a caller when nothing is in flight),
// without waiting for the rest of the earlier answers, and hands each answer back as it arrives.
// One connection per worker made every read a round trip that woke a database process, and on a
// loaded machine those wake-ups cost more than the reads.
#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <unordered_map>

#include "servers/scores/PostgresResults.h"
#include "servers/scores/SqlConnection.h"

namespace {
using Clock = std::chrono::steady_clock;
using PostgresResults::Texts;

// After a failed connect a lane fails its statements at once for this long (their callers read
// another way) instead of trying again for each.
constexpr auto kReconnectPause = std::chrono::seconds(1);

// A statement handed to a lane; its caller waits for done.
struct Call {
  std::string_view sql;
  Texts texts;
  PGresult* answer = nullptr;
  std::string error = {};  // when there is no answer
  std::binary_semaphore done{0};
};

// What a lane sent, in order, so that each answer finds its call.
struct Sent {
  enum Kind { Prepare, Statement, Sync } kind;
  Call* call = nullptr;  // a statement's
  std::string sql = {};  // a prepare's, forgotten when it fails
};

class Lane {
 public:
  explicit Lane(std::string address) : address_(std::move(address)) {
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread([this] { Loop(); });
  }
  ~Lane() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    Wake();
    thread_.join();
    close(wake_);
    if (conn_) PQfinish(conn_);
  }

  void Hand(Call& call) {
    bool asleep;
    {
      std::lock_guard lock(mutex_);
      queued_.push_back(&call);
      asleep = asleep_;
      asleep_ = false;
    }
    if (asleep) Wake();
  }

 private:
  void Wake() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(wake_, &one, sizeof one);
  }

  // Sends what came in, waits for answers or new statements, hands the answers back.
  void Loop() {
    std::vector<Call*> batch;
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        batch.swap(queued_);
        if (batch.empty() && sent_.empty() && stopping_) return;
        // With answers still to come the lane wakes for them and sends what came in meanwhile
        // in one lot; a caller wakes it only when nothing is in flight.
        asleep_ = batch.empty() && sent_.empty();
      }
      if (!batch.empty()) {
        Send(batch);
        batch.clear();
        continue;  // more may have come in meanwhile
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

  void Send(std::vector<Call*>& batch) {
    if (!Connected()) {
      for (Call* call : batch) Fail(*call, "cannot connect to PostgreSQL: " + why_);
      return;
    }
    bool sent = true;
    for (Call* call : batch) {
      auto found = prepared_.find(std::string(call->sql));
      if (found == prepared_.end()) {
        std::string name = "p" + std::to_string(++named_);  // never reused while it may exist
        found = prepared_.emplace(std::string(call->sql), name).first;
        sent = sent && PQsendPrepare(conn_, name.c_str(), found->first.c_str(), call->texts.Count(),
                                     nullptr) == 1;
        sent_.push_back({Sent::Prepare, nullptr, found->first});
      }
      sent = sent && PQsendQueryPrepared(conn_, found->second.c_str(), call->texts.Count(),
                                         call->texts.values.data(), nullptr, nullptr, 0) == 1;
      sent_.push_back({Sent::Statement, call});
    }
    // One sync for what came in together: the database answers it in one go.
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
      if (front.kind == Sent::Statement) {
        front.call->answer = answer;  // read by its caller, which keeps the lane free
        front.call->done.release();
      } else {
        if (front.kind == Sent::Prepare && PQresultStatus(answer) != PGRES_COMMAND_OK)
          prepared_.erase(front.sql);
        PQclear(answer);
      }
    }
    if (PQstatus(conn_) == CONNECTION_BAD) Drop();
  }

  // The connection is lost: every statement on it fails, and the next batch opens a new one.
  void Drop() {
    std::string why = std::string("postgresql: ") + PQerrorMessage(conn_);
    for (Sent& sent : sent_)
      if (sent.kind == Sent::Statement) Fail(*sent.call, why);
    sent_.clear();
    prepared_.clear();
    PQfinish(conn_);
    conn_ = nullptr;
    flushing_ = false;
  }

  static void Fail(Call& call, const std::string& why) {
    call.error = why;
    call.done.release();
  }

  std::string address_;
  std::thread thread_;
  int wake_ = -1;
  std::mutex mutex_;
  std::vector<Call*> queued_;  // under mutex_, like the two flags
  bool asleep_ = false, stopping_ = false;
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
      lanes_.push_back(std::make_unique<Lane>(address));
  }

  SqlResult Run(std::string_view sql, const std::vector<SqlValue>& params) override {
    Call call{sql, Texts(params)};
    lanes_[next_++ % lanes_.size()]->Hand(call);
    call.done.acquire();
    if (!call.answer) throw SqlError(call.error);
    return PostgresResults::Take(call.answer, nullptr);
  }

 private:
  std::vector<std::unique_ptr<Lane>> lanes_;
  std::atomic<size_t> next_{0};
};
}  // namespace

SqlPipelinePtr OpenPostgresPipeline(const std::string& address, size_t lanes) {
  return std::make_unique<PostgresPipeline>(address, lanes);
}
