/*
 * Runs started web requests on one libcurl multi handle without blocking. Adding a request stores
 * a shared pointer under its easy handle, so a transfer goes on even when its caller drops the
 * request, and gives the current world a system that polls every frame. Each poll moves the
 * transfers along, then takes finished ones out of the map and passes their result to the request,
 * which cleans up its own easy handle.
 */
#include "engine/io/WebClient.h"

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
// Polls the web client at the start of every frame of the world it belongs to.
class WebRequestSystem : public WorldSystem {
 public:
  void BeginFrame() override { WebClient::Poll(); }
};
}  // namespace

WebClient& WebClient::Instance() {
  static WebClient client;
  return client;
}

WebClient::WebClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

WebClient::~WebClient() {
  // Easy handles are detached before the map is cleared, because dropping the last reference to a
  // request cleans up its easy handle. The multi handle goes last.
  for (auto& [easy, request] : running_) curl_multi_remove_handle(multi_, easy);
  running_.clear();
  curl_multi_cleanup(multi_);
}

void WebClient::Poll() {
  Instance().PollTransfers();
}

size_t WebClient::RunningCount() {
  return Instance().running_.size();
}

bool WebClient::Add(const WebRequestPtr& request) {
  if (!multi_ || curl_multi_add_handle(multi_, request->easy_) != CURLM_OK) return false;
  running_[request->easy_] = request;
  EnsureFramePolling();
  return true;
}

void WebClient::Remove(WebRequest& request) {
  curl_multi_remove_handle(multi_, request.easy_);
  running_.erase(request.easy_);
}

void WebClient::EnsureFramePolling() {
  // Checked again on each Add, so a world created later gets its polling system with the next
  // request.
  if (!World::Exists()) return;
  World& world = World::Current();
  if (!world.GetSystem<WebRequestSystem>()) world.AddSystem<WebRequestSystem>();
}

void WebClient::PollTransfers() {
  if (running_.empty()) return;
  int stillRunning = 0;
  curl_multi_perform(multi_, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Handle and result are copied out first, since libcurl's message does not survive
    // curl_multi_remove_handle.
    CURL* easy = message->easy_handle;
    CURLcode result = message->data.result;
    auto found = running_.find(easy);
    if (found == running_.end()) continue;
    // This copy keeps the request alive through Finish, as the map entry erased below may be the
    // last other reference.
    WebRequestPtr request = found->second;
    curl_multi_remove_handle(multi_, easy);
    running_.erase(found);
    request->Finish(result);
  }
}
