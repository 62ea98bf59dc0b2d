/*
 * Carries a web request from its address to a final state. Start checks the address, sets up an
 * easy handle and gives it to the web client, or fails the request at once; either way the caller
 * gets a request object back. While the client polls, Receive collects the body up to the cap. At
 * the end Finish weighs libcurl's result, the status code and the picture decoding, and leaves
 * either an error or a finished answer.
 */
#include "engine/io/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <span>

#include "engine/app/WebAddress.h"
#include "engine/core/Log.h"
#include "engine/io/WebClient.h"

namespace {
// The address without its query, which may carry a position or a key that has no place in a log.
std::string ForLog(const std::string& url) {
  // Without a '?' find returns npos, so the minimum leaves 200 and long addresses are cut there.
  return url.substr(0, std::min(url.find('?'), size_t{200}));
}

long Milliseconds(float seconds) {
  // At least 1, because libcurl does not take 0 as an immediate time-out but as its default or no
  // limit; 0.0004 seconds would otherwise truncate to 0.
  return std::max(1L, static_cast<long>(seconds * 1000.0f));
}
}  // namespace

WebRequest::WebRequest(std::string url, Kind kind, WebSettings limits)
    : url_(std::move(url)), kind_(kind), limits_(limits) {
  // A picture obeys the smaller of the two caps, so one too big for the decoder is already stopped
  // during the transfer.
  if (kind_ == Kind::Picture)
    limits_.maxBodyBytes = std::min(limits_.maxBodyBytes, limits_.pictureLimits.maxBytes);
}

WebRequest::~WebRequest() {
  // Still set if the client refused the handle or was destroyed during the transfer; Finish and
  // Release clear it.
  if (easy_) curl_easy_cleanup(easy_);
}

WebRequestPtr WebRequest::Post(const std::string& url, const WebForm& form) {
  return Post(url, form, settings);
}

WebRequestPtr WebRequest::Post(const std::string& url, const WebForm& form,
                               const WebSettings& limits) {
  std::string body = form.Encode();
  return Start(WebRequestPtr(new WebRequest(url, Kind::Text, limits)), &body);
}

WebRequestPtr WebRequest::GetText(const std::string& url) {
  return Start(WebRequestPtr(new WebRequest(url, Kind::Text, settings)), nullptr);
}

WebRequestPtr WebRequest::GetPicture(const std::string& url) {
  return GetPicture(url, settings);
}

WebRequestPtr WebRequest::GetPicture(const std::string& url, const WebSettings& limits) {
  return Start(WebRequestPtr(new WebRequest(url, Kind::Picture, limits)), nullptr);
}

WebRequestPtr WebRequest::Start(WebRequestPtr request, const std::string* postBody) {
  if (!IsWebAddress(request->url_)) {
    request->Fail("only http and https addresses are allowed");
    return request;
  }
  CURL* easy = curl_easy_init();
  if (!easy) {
    request->Fail("cannot start a transfer");
    return request;
  }
  request->easy_ = easy;
  const WebSettings& s = request->limits_;
  curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // The address check above sees the first address only, so redirects are held to the same schemes
  // here.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, s.followRedirects ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(s.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(s.totalTimeoutSeconds));
  // Stops an answer whose announced length is too big before its body arrives; Receive enforces
  // the cap when no length is announced.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "zorvane");
  // From here on libcurl holds raw pointers into the request. They stay valid because the client's
  // map shares ownership while the transfer runs.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->curlError_);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  if (postBody) {
    // The size must be set first: COPYPOSTFIELDS then copies exactly that many bytes instead of
    // measuring up to a zero byte. A copy is needed because the body is a local variable of Post.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
  }
  if (!WebClient::Instance().Add(request)) request->Fail("cannot start a transfer");
  return request;
}

size_t WebRequest::Receive(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  size_t bytes = size * count;
  // A chunk that would pass the cap is dropped whole. With a cap of 100 and 90 bytes held, a chunk
  // of 10 is taken and one of 11 ends the transfer.
  if (request->body_.size() + bytes > request->limits_.maxBodyBytes) {
    request->overflow_ = true;
    return 0;  // makes libcurl stop the transfer
  }
  request->body_.append(data, bytes);
  return bytes;
}

void WebRequest::Fail(std::string why) {
  error_ = std::move(why);
  done_ = true;
  Log::Warning("web request " + ForLog(url_) + ": " + error_);
}

void WebRequest::Finish(int curlResult) {
  // Status and redirect target are read before the cleanup below, since the target string belongs
  // to the easy handle and is copied while it still exists.
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &statusCode_);
  char* redirect = nullptr;
  if (!limits_.followRedirects &&
      curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
    redirectUrl_ = redirect;
  curl_easy_cleanup(easy_);
  easy_ = nullptr;
  auto result = static_cast<CURLcode>(curlResult);
  // Tested before the general error, because a stop made by Receive arrives as a plain write error
  // and would be reported with libcurl's own text.
  if (overflow_ || result == CURLE_FILESIZE_EXCEEDED) {
    body_.clear();
    return Fail("answer larger than " + std::to_string(limits_.maxBodyBytes) + " bytes");
  }
  if (result != CURLE_OK) return Fail(curlError_[0] ? curlError_ : curl_easy_strerror(result));
  if (statusCode_ >= 400) return Fail("HTTP " + std::to_string(statusCode_));
  // The error is set without Fail, so a redirect the caller asked to see logs no warning.
  if (!redirectUrl_.empty()) {
    body_.clear();
    error_ = "redirected";
    done_ = true;
    return;
  }
  if (kind_ == Kind::Picture) {
    std::string why;
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(body_.data()), body_.size());
    // Decoding runs inside the poll, so its time counts against that frame. On refusal the picture
    // is reset, so it reads as empty whatever the decoder left in it.
    if (!PictureCodec::Decode(bytes, limits_.pictureLimits, picture_, why)) {
      picture_ = Image{};
      return Fail("picture refused: " + why);
    }
  }
  done_ = true;
}

void WebRequest::Release() {
  if (easy_) {
    WebClient::Instance().Remove(*this);
    curl_easy_cleanup(easy_);
    easy_ = nullptr;
    // A request the client refused still has its handle but also a reason, which is kept.
    if (error_.empty()) error_ = "released";
  }
  done_ = true;
  // Swapping with a temporary gives the memory back, which clear() would usually keep reserved.
  std::string().swap(body_);
  picture_ = Image{};
}

WaitUntil WebRequest::Wait() {
  // The wait keeps the request alive, so dropping the caller's handle cannot strand the routine.
  return WaitUntil{[request = shared_from_this()] { return request->isDone(); }};
}
