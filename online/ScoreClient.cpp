/*
 * Sends the game's forms to the score server and leaves the results in shared answer objects for
 * the callers to read. The post, both rankings and both day records take one path: a form,
 * ExchangeLimits, WaitAnswer, Body, then Release, with done set last. Avatars go another way:
 * LoadImage checks each address against the allowed hosts, follows redirects itself and cuts the
 * picture through AvatarSprite. Links, tallies and the old day records come from Modules, which
 * the post and the day records also write to.
 */
#include "online/ScoreClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/app/Device.h"
#include "engine/app/WebAddress.h"
#include "engine/core/Log.h"
#include "engine/io/WebRequest.h"
#include "state/Modules.h"
#include "state/SaveLoadData.h"

namespace {
using ScoreProtocol::kNone;
using ScoreProtocol::Script;

constexpr int kAvatarCut = 128;

// Every exchange's request: the client's time-out and answer cap over the web layer's settings.
WebSettings ExchangeLimits() {
  // A copy, so the caps below leave the web layer's own settings alone.
  WebSettings limits = WebRequest::settings;
  limits.totalTimeoutSeconds = ScoreClient::settings.timeoutSeconds;
  // Connecting may not outlast the whole exchange: with timeoutSeconds 40, a connect limit of 60
  // becomes 40 and one of 10 stays 10.
  limits.connectTimeoutSeconds =
      std::min(limits.connectTimeoutSeconds, ScoreClient::settings.timeoutSeconds);
  limits.maxBodyBytes = ScoreClient::settings.maxAnswerBytes;
  return limits;
}

// The waiting rule: look every requestTime seconds until maxTime has passed, then wait for the
// end, which the request's time-out bounds. Real seconds, so a paused game still gets answers.
Routine WaitAnswer(WebRequestPtr request, float requestTime, float maxTime) {
  // With a requestTime of 0 elapsed would stand still and maxTime would never be reached, hence
  // the floor.
  float step = std::max(requestTime, 0.01f);
  // elapsed adds up steps, not measured time: requestTime 0.5 and maxTime 2 give four waits at
  // most.
  for (float elapsed = 0; !request->isDone() && elapsed < maxTime; elapsed += step)
    co_await WaitForSecondsRealtime{step};
  co_await request->Wait();
}

// The answer's body, or "" when the exchange failed.
std::string Body(const WebRequestPtr& request) {
  // An exchange that succeeds with an empty body also gives "", so callers treat the two alike.
  return request->error().empty() ? request->text() : std::string();
}

// The country code stored under the checked key; "Null" when none is stored (or it does not check).
std::string StoredCountry() {
  std::string code = SaveLoadData::LoadData("CodeCountry", true);
  return code.empty() ? std::string(kNone) : code;
}

// Makes the whole number that is posted: 2.5 becomes 2, 3.5 becomes 4, a negative score 0, and
// anything above 1e12 becomes 1e12. The cap comes before the cast, because casting a double too
// large for long long is undefined.
long long WholeScore(float score) {
  // The rounding mode is to nearest, halves to the even neighbour.
  double rounded = std::nearbyint(static_cast<double>(score));
  return rounded < 0 ? 0 : rounded > 1e12 ? 1000000000000LL : static_cast<long long>(rounded);
}

// The url is held by reference for the routine's whole life, so pass a string that outlives it, as
// the links in Modules do.
Routine Ranking(const std::string& url, bool withCountry, std::shared_ptr<RankingAnswer> answer) {
  WebForm form;
  form.AddField("table", ScoreProtocol::kPlayerTable);
  form.AddField("limit", ScoreProtocol::kRankingLimit);
  if (withCountry) form.AddField("country", StoredCountry());
  WebRequestPtr request = WebRequest::Post(url, form, ExchangeLimits());
  co_await WaitAnswer(request, Modules::requestTime, Modules::maxTime);
  std::string body = Body(request);
  request->Release();
  // ok stays false for a failed exchange, an empty body and the server's kNoAnswer; rows is parsed
  // in each case, so check ok first.
  answer->ok = !body.empty() && body != ScoreProtocol::kNoAnswer;
  answer->rows = ScoreProtocol::ParseRanking(body);
  answer->done = true;
}

// Numbers in a record are decimal and a mission names a pickup the game has; anything else is
// refused here, before the controllers parse.
bool NumbersAreDecimal(const std::vector<std::string>& fields, bool mission) {
  using ScoreProtocol::IsDigits;
  // The digit test must stay to the left of std::stoi, which throws on text that is not a number.
  if (mission)
    return IsDigits(fields[2], 9) && std::stoi(fields[2]) < ScoreProtocol::kMissionKinds &&
           IsDigits(fields[3], 9) && IsDigits(fields[4], 9) && IsDigits(fields[5], 9);
  // A challenge's range is two numbers with a comma between: "3,7" passes, "3" and "3,7,9" fail
  // the size test.
  std::vector<std::string_view> range = ScoreProtocol::Split(fields[4], ',');
  return !fields[2].empty() && IsDigits(fields[3], 9) && range.size() == 2 &&
         IsDigits(range[0], 9) && IsDigits(range[1], 9);
}

// mission picks one of two parallel sets: link, table, field count, wanted flag, and old and new
// body. Each choice below must take both from the same side.
Routine DayRecord(bool mission, float requestTime, float maxTime,
                  std::shared_ptr<RecordAnswer> answer) {
  WebForm form;
  form.AddField("table", mission ? ScoreProtocol::kMissionTable : ScoreProtocol::kChallengeTable);
  WebRequestPtr request = WebRequest::Post(
      mission ? Modules::linkGetMissions : Modules::linkGetChallenge, form, ExchangeLimits());
  co_await WaitAnswer(request, requestTime, maxTime);
  std::string body = Body(request);
  request->Release();
  auto fields = ScoreProtocol::SplitRecord(
      body, mission ? ScoreProtocol::kMissionFields : ScoreProtocol::kChallengeFields);
  bool wanted = mission ? Modules::newMissions : Modules::newChallenge;
  const std::string& old = mission ? Modules::dataMissionsOld : Modules::dataChallengeOld;
  if (fields && !NumbersAreDecimal(*fields, mission)) {
    Log::Warning(std::string(mission ? "mission" : "challenge") +
                 " with a bad number or an unknown kind refused");
    fields.reset();
  }
  // A record equal to the old one counts only when the flag asks for it: with newMissions false
  // and body the same as dataMissionsOld, done becomes true but ok stays false.
  if (fields && (wanted || body != old)) {
    (mission ? Modules::dataMissionsNew : Modules::dataChallengeNew) = body;
    answer->fields = std::move(*fields);
    answer->ok = true;
  }
  answer->done = true;
}
}  // namespace

// post holds the caller's state between calls: done falls at once, while statusPost keeps the
// previous result until this post is answered.
Routine ScoreClient::PostScore(std::shared_ptr<ScorePost> post) {
  if (post->pending) {
    Log::Info("score post: the previous post of this caller is still running");
    co_return;
  }
  post->pending = true;
  post->done = false;
  std::string device = Device::UniqueIdentifier();
  // Without a device identifier nothing is sent, yet statusPost becomes true as after a taken
  // post; the tallies stay as they are.
  if (device == kNone) {
    post->statusPost = true;
    post->pending = false;
    post->done = true;
    co_return;
  }
  // The tally as sent: races that end while the post runs are counted on top and kept.
  int win = Modules::winNow, lose = Modules::loseNow, fail = Modules::failNow;
  WebForm form;
  form.AddField("table", ScoreProtocol::kPlayerTable);
  form.AddField("idUser", device);
  form.AddField("name", Modules::fbName);
  form.AddField("avatar", Modules::fbLinkAvatar.empty() ? kNone : Modules::fbLinkAvatar);
  form.AddField("score", WholeScore(Modules::totalScore));
  form.AddField("country", StoredCountry());
  form.AddField("win", win);
  form.AddField("lose", lose);
  form.AddField("fail", fail);
  WebRequestPtr request = WebRequest::Post(Modules::linkPost, form, ExchangeLimits());
  co_await WaitAnswer(request, Modules::requestTime, Modules::maxTime);
  post->statusPost = Body(request) == ScoreProtocol::kDone;
  if (post->statusPost) {
    // Only what was sent comes off: with winNow 3 at sending and 4 now, 1 is left for the next
    // post. The floor of 0 covers a tally lowered meanwhile. After a failed post nothing comes
    // off, so the next one carries it all.
    Modules::winNow = std::max(0, Modules::winNow - win);
    Modules::loseNow = std::max(0, Modules::loseNow - lose);
    Modules::failNow = std::max(0, Modules::failNow - fail);
  } else {
    Log::Warning("score post not taken: " + (request->error().empty()
                                                 ? "answer " + request->text().substr(0, 40)
                                                 : request->error()));
  }
  // Released only here, since the warning above still reads the request's error and text.
  request->Release();
  post->pending = false;
  post->done = true;
}

Routine ScoreClient::GetScoreCountry(std::shared_ptr<RankingAnswer> answer) {
  return Ranking(Modules::linkGetCountry, true, std::move(answer));
}

Routine ScoreClient::GetDataMultiplayer(std::shared_ptr<RankingAnswer> answer) {
  return Ranking(Modules::linkGetDataMultiplayer, false, std::move(answer));
}

Routine ScoreClient::GetValueMissions(float requestTime, float maxTime,
                                      std::shared_ptr<RecordAnswer> answer) {
  return DayRecord(true, requestTime, maxTime, std::move(answer));
}

Routine ScoreClient::GetValueChallenge(float requestTime, float maxTime,
                                       std::shared_ptr<RecordAnswer> answer) {
  return DayRecord(false, requestTime, maxTime, std::move(answer));
}

std::string ScoreClient::HostOf(const std::string& url) {
  if (!IsWebAddress(url)) return {};
  // The +3 counts on the check above: without "://" find gives npos, and the sum would wrap round
  // to 2.
  size_t start = url.find("://") + 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
  // A user part ("trusted@other") is how addresses pretend to be on another host.
  if (authority.find('@') != std::string::npos) return {};
  std::string host = authority;
  // A bracketed IPv6 host has colons of its own, so it is cut after the "]". Other hosts are cut
  // at the port's colon: "Host:8080" ends up as "host".
  if (host.starts_with('[')) {
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return host;
}

bool ScoreClient::IsAllowedAvatar(const std::string& url) {
  std::string host = HostOf(url);
  // Must come before the comparisons: a scoreServerUrl that is no web address also yields "", and
  // two empty hosts would match.
  if (host.empty()) return false;
  // Whole hosts are compared, so a subdomain of an allowed host needs its own entry, while ports
  // and letter case make no difference.
  if (host == HostOf(Modules::scoreServerUrl)) return true;
  for (const std::string& allowed : settings.avatarHosts)
    if (host == HostOf("http://" + allowed + "/")) return true;
  return false;
}

// A 200 x 90 picture gives a 128 x 90 region; the texture is still made from the whole picture.
SpritePtr ScoreClient::AvatarSprite(const Image& picture, const std::string& name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = std::make_shared<Texture>(picture, name);
  // Rows run bottom first, so the lower-left corner is at (0, 0): larger pictures are cut there.
  sprite->region = {0, 0, static_cast<float>(std::min(picture.width, kAvatarCut)),
                    static_cast<float>(std::min(picture.height, kAvatarCut))};
  sprite->pivot = {0, 0};
  return sprite;
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
Routine ScoreClient::LoadImage(std::string url, size_t slot, std::shared_ptr<AvatarList> list,
                               Ref<Picture> target) {
  if (url == kNone) co_return;
  WebSettings limits = ExchangeLimits();
  limits.pictureLimits = settings.avatarLimits;
  limits.maxBodyBytes = settings.avatarLimits.maxBytes;
  // Redirects are followed here, one hop at a time, and only to allowed hosts.
  limits.followRedirects = false;
  Image picture;
  std::string address = url;
  // With maxAvatarRedirects 3, hops 0 to 3 make at most four requests, and a redirect in answer to
  // the fourth ends the loading. The host check runs before each request, not just the first.
  for (int hop = 0;; ++hop) {
    if (!IsAllowedAvatar(address)) {
      Log::Warning("avatar address refused (not an allowed host): " + address.substr(0, 200));
      co_return;
    }
    WebRequestPtr request = WebRequest::GetPicture(address, limits);
    co_await request->Wait();
    // The redirect, the error and the picture are all taken out before Release.
    std::string redirect = request->redirectUrl();
    bool ok = request->error().empty();
    if (ok) picture = request->picture();
    request->Release();
    if (ok) break;
    if (redirect.empty()) co_return;
    if (hop == settings.maxAvatarRedirects) {
      Log::Warning("avatar: too many redirects from " + url.substr(0, 200));
      co_return;
    }
    address = redirect;
  }
  // Looked up only after the waits, as the row may be gone by now; in that case the list's slot
  // stays unfilled too.
  Picture* shown = target.Get();
  if (!shown || picture.empty()) co_return;
  SpritePtr sprite = AvatarSprite(picture, url);
  if (list && slot < list->slots.size()) list->slots[slot] = sprite;
  shown->sprite = sprite;
}
