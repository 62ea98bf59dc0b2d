#pragma once
// A web server on 127.0.0.1 for the web tests, on a free port of its own choosing: add handlers
// to `server`, then Start.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class LoopbackServer {
 public:
  LoopbackServer() {
    server.set_tcp_nodelay(true);
    // Closing after each answer lets the server stop at once instead of waiting on idle
    // connections.
    server.set_keep_alive_max_count(1);
    port = server.bind_to_any_port("127.0.0.1");
  }
  // Call after adding the handlers.
  void Start() {
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    stopping = true;
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  // Sleeps in short steps so that stopping the server is not held up.
  void Stall(std::chrono::milliseconds total) {
    for (auto waited = std::chrono::milliseconds(0); waited < total && !stopping;
         waited += std::chrono::milliseconds(10))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  httplib::Server server;
  int port = -1;
  std::atomic<bool> stopping{false};

 private:
  std::thread thread_;
};
