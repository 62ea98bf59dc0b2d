#pragma once
// Drives every running web request (libcurl's multi interface) without blocking. The world polls
// it at the start of each frame; code without a world (tools, tests) calls Poll itself.

#include <map>
#include <memory>

#include "engine/io/WebRequest.h"

typedef void CURLM;

class WebClient {
 public:
  // Moves every transfer along and completes the finished ones; never waits.
  static void Poll();
  static size_t RunningCount();

 private:
  friend class WebRequest;
  static WebClient& Instance();
  WebClient();
  ~WebClient();
  bool Add(const WebRequestPtr& request);
  void Remove(WebRequest& request);
  void EnsureFramePolling();
  void PollTransfers();

  CURLM* multi_ = nullptr;
  std::map<CURL*, WebRequestPtr> running_;
};
