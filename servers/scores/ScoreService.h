#pragma once
// The HTTP side of the score server: the scripts of the score protocol on cpp-httplib, answered
// from a ScoreStore.

#include <httplib.h>

#include <atomic>
#include <functional>
#include <string>

#include "servers/scores/RateLimiter.h"
#include "servers/scores/ScoreRules.h"
#include "servers/scores/ScoreStore.h"

struct ServiceSettings {
  std::string host = "127.0.0.1";
  int port = 8088;  // 0 picks a free port
  // Worker threads; 0 sizes the pool from the cores. Each keep-alive connection holds a worker
  // while it is open, so the pool is larger than the clients expected at once, and connections
  // are closed after keepAliveRequests answers or keepAliveSeconds of silence so that waiting
  // connections get their turn.
  int threads = 0;
  int listenBacklog = 1024;
  int keepAliveRequests = 100;
  int keepAliveSeconds = 2;
  int readTimeoutSeconds = 5;
  size_t maxBodyBytes = 8u << 10;
  ScoreLimits limits;
};

class ScoreService {
 public:
  ScoreService(ScoreStore& store, ServiceSettings settings);
  // Binds and listens; the port bound, or -1 with the reason logged.
  int Bind();
  // Answers until Stop; call after Bind.
  bool Listen();
  void Stop();
  int ThreadCount() const { return threads_; }
  // Milliseconds since the epoch; tests move the clock.
  static inline std::function<long long()> clock;

 private:
  void Route();
  void Post(const httplib::Request& request, httplib::Response& response);
  void Ranking(ScoreProtocol::Script script, const httplib::Request& request,
               httplib::Response& response);
  void Day(DayKind kind, const httplib::Request& request, httplib::Response& response);
  bool Admit(const httplib::Request& request, httplib::Response& response);
  void Refuse(const httplib::Request& request, httplib::Response& response, int status,
              const std::string& why);

  ScoreStore& store_;
  ServiceSettings settings_;
  int threads_;
  httplib::Server server_;
  std::atomic<int> listenSocket_{-1};
  RateLimiter perAddress_, perDevice_;
};

// The worker threads for the threads setting (0 = from the cores).
int WorkerCount(int asked);
long long NowMs();
// Today in UTC as "YYYY-MM-DD".
std::string Today();
