#pragma once
// A web request: a form post, a GET of text or a GET of a picture. It runs without blocking and
// is progressed from the frame loop (WebClient); a routine waits for it with
//   co_await request->Wait();
// Only http and https are spoken; every request has a connect and a total time-out and a body
// size cap, so an answer that never comes or never ends turns into an error.

#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/core/Routine.h"
#include "engine/io/PictureCodec.h"
#include "engine/io/WebForm.h"

typedef void CURL;

struct WebSettings {
  float connectTimeoutSeconds = 30;
  float totalTimeoutSeconds = 120;
  size_t maxBodyBytes = 8u << 20;
  PictureLimits pictureLimits;
  // Off: a redirect ends the request with the error "redirected" and its target in
  // redirectUrl(), so the caller can check where it leads before following it.
  bool followRedirects = true;
};

class WebRequest;
using WebRequestPtr = std::shared_ptr<WebRequest>;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Kind { Text, Picture };

  // What new requests use; tests shorten the time-outs.
  static inline WebSettings settings;

  static WebRequestPtr Post(const std::string& url, const WebForm& form);
  static WebRequestPtr Post(const std::string& url, const WebForm& form, const WebSettings& limits);
  static WebRequestPtr GetText(const std::string& url);
  // The answer is decoded (PNG or JPEG, within settings.pictureLimits) when it arrives.
  static WebRequestPtr GetPicture(const std::string& url);
  // With limits of its own (avatars are far smaller than the general cap).
  static WebRequestPtr GetPicture(const std::string& url, const WebSettings& limits);

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool isDone() const { return done_; }
  // Empty while running and on success; otherwise why it failed (transport, HTTP status, picture).
  const std::string& error() const { return error_; }
  // The body as received (also on an HTTP error status).
  const std::string& text() const { return body_; }
  long statusCode() const { return statusCode_; }
  const std::string& url() const { return url_; }
  // Where a redirect that was not followed points; empty otherwise.
  const std::string& redirectUrl() const { return redirectUrl_; }
  // The decoded picture of a successful picture request; empty otherwise. Whoever shows it
  // makes the texture, so the web layer needs no renderer.
  const Image& picture() const { return picture_; }
  // Stops the transfer if it still runs and frees the answer; the request then reads as done.
  void Release();
  // For routines: resumes once the request is done.
  WaitUntil Wait();

 private:
  friend class WebClient;
  WebRequest(std::string url, Kind kind, WebSettings limits);
  static WebRequestPtr Start(WebRequestPtr request, const std::string* postBody);
  void Fail(std::string why);
  // Called by the client when the transfer ends.
  void Finish(int curlResult);
  static size_t Receive(char* data, size_t size, size_t count, void* self);

  std::string url_;
  Kind kind_;
  WebSettings limits_;
  CURL* easy_ = nullptr;
  char curlError_[256] = {};
  bool done_ = false;
  bool overflow_ = false;
  long statusCode_ = 0;
  std::string error_, body_, redirectUrl_;
  Image picture_;
};

// Resumes a routine once the request is done: co_await WaitRequest(request);
inline WaitUntil WaitRequest(const WebRequestPtr& request) {
  return request->Wait();
}
