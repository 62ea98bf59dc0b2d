/*
 * Answers the score scripts over HTTP from the store. The constructor sets up the server and its
 * routes; Bind has to succeed before Listen, which then serves until Stop. A routed request first
 * passes the per-address limit, then goes to the post, day record or ranking handler. Handlers run
 * on several worker threads at once and share the store and the two rate limiters. The reason for
 * a refusal goes to the log, while the client gets a short plain text.
 */
#include "servers/scores/ScoreService.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/core/Log.h"
#include "protocol/ScoreProtocol.h"

namespace {
using ScoreProtocol::Script;

void Answer(httplib::Response& response, int status, std::string_view body) {
  response.status = status;
  response.set_content(std::string(body), "text/plain; charset=utf-8");
}

// A missing field reads as empty, so the field checks decide what becomes of it; a post without
// idUser, for one, fails IsDeviceId.
std::string Field(const httplib::Request& request, const char* name) {
  return request.has_param(name) ? request.get_param_value(name) : std::string();
}

// The "limit" field: 1 to the protocol's limit; anything else reads as the limit.
int RankingLimit(const std::string& text) {
  // At most three digits keeps stoi well inside the range of int.
  if (!ScoreProtocol::IsDigits(text, 3)) return ScoreProtocol::kRankingLimit;
  int limit = std::stoi(text);
  return limit < 1 || limit > ScoreProtocol::kRankingLimit ? ScoreProtocol::kRankingLimit : limit;
}
}  // namespace

// hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. With 8 cores,
// 4 * 8 = 32 gives way to the minimum of 64; with 32 cores the pool is 128.
int WorkerCount(int asked) {
  if (asked > 0) return asked;
  int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::max(64, 4 * cores);
}

long long NowMs() {
  if (ScoreService::clock) return ScoreService::clock();
  using namespace std::chrono;
  // Wall time, not a steady clock: the store keeps these times in the database, where they must
  // still compare after a restart and between server processes.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Built on NowMs, so a clock moved by a test moves the day too.
std::string Today() {
  std::time_t seconds = static_cast<std::time_t>(NowMs() / 1000);
  std::tm utc{};
  // The _r form fills the caller's own struct; gmtime would share one between the worker threads.
  gmtime_r(&seconds, &utc);
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
  return day;
}

// The members after settings_ read it rather than the parameter, which has been moved from. That
// relies on settings_ being declared before them in the class.
ScoreService::ScoreService(ScoreStore& store, ServiceSettings settings)
    : store_(store),
      settings_(std::move(settings)),
      threads_(WorkerCount(settings_.threads)),
      perAddress_(settings_.limits.requestsPerMinutePerAddress, settings_.limits.rateTableSize),
      perDevice_(settings_.limits.postsPerMinutePerDevice, settings_.limits.rateTableSize) {
  // The library calls this when it starts listening and owns the pool it gets.
  server_.new_task_queue = [threads = threads_] { return new httplib::ThreadPool(threads); };
  // Answers are short, so they should not wait in the kernel to be joined with later data.
  server_.set_tcp_nodelay(true);
  server_.set_keep_alive_max_count(settings_.keepAliveRequests);
  server_.set_keep_alive_timeout(settings_.keepAliveSeconds);
  server_.set_read_timeout(settings_.readTimeoutSeconds, 0);
  server_.set_write_timeout(settings_.readTimeoutSeconds, 0);
  // The library itself turns away a longer body, before a handler sees it.
  server_.set_payload_max_length(settings_.maxBodyBytes);
  // The library's own options would also set SO_REUSEPORT, which lets a second server bind the
  // same port unnoticed; the listening socket is kept so that its backlog can be raised.
  server_.set_socket_options([this](int socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Runs while the library binds, so Bind finds the socket here afterwards.
    listenSocket_ = socket;
  });
  Route();
}

void ScoreService::Route() {
  for (const ScoreProtocol::ScriptPath& entry : ScoreProtocol::kScripts) {
    std::string path = "/" + std::string(entry.path);
    Script script = entry.script;
    server_.Post(
        path, [this, script, path](const httplib::Request& request, httplib::Response& response) {
          // Admit has already written the refusal when it returns false.
          if (!Admit(request, response)) return;
          try {
            if (script == Script::PostScore) return Post(request, response);
            if (script == Script::GetMissions) return Day(DayKind::Mission, request, response);
            if (script == Script::GetChallenge) return Day(DayKind::Challenge, request, response);
            // Any script not named above is taken for a ranking, so a new one of another sort
            // needs its own branch before this line.
            Ranking(script, request, response);
          } catch (const std::exception& failure) {
            // A database failure ends here: the details are logged and the client gets only the
            // protocol's "no answer" text.
            Log::Error("scores: " + path + ": " + failure.what());
            Answer(response, 503, ScoreProtocol::kNoAnswer);
          }
        });
  }
}

int ScoreService::Bind() {
  int port = settings_.port == 0
                 ? server_.bind_to_any_port(settings_.host)
                 : (server_.bind_to_port(settings_.host, settings_.port) ? settings_.port : -1);
  // Either way of binding gives -1 on failure, so one test covers both.
  if (port < 0) {
    Log::Error("scores: cannot listen on " + settings_.host + ":" + std::to_string(settings_.port));
    return -1;
  }
  // The library listens with a backlog of 5, which stalls reconnecting clients under load;
  // listening again on the bound socket raises it.
  if (listenSocket_ >= 0 && ::listen(listenSocket_, settings_.listenBacklog) != 0)
    Log::Warning("scores: cannot raise the listen backlog");
  // A backlog that could not be raised is no reason to fail: the socket already listens with the
  // library's own.
  return port;
}

// Blocks the calling thread while the server runs, so Stop has to come from another one.
bool ScoreService::Listen() {
  return server_.listen_after_bind();
}

void ScoreService::Stop() {
  server_.stop();
}

// One allowance per address covers all the scripts together, rankings as well as posts.
bool ScoreService::Admit(const httplib::Request& request, httplib::Response& response) {
  if (perAddress_.Allow(request.remote_addr, NowMs())) return true;
  Refuse(request, response, 429, "too many requests from this address");
  return false;
}

void ScoreService::Refuse(const httplib::Request& request, httplib::Response& response, int status,
                          const std::string& why) {
  Log::Warning("scores: refused " + request.path + " from " + request.remote_addr + ": " + why);
  Answer(response, status, "Refused");
}

// The checks run from cheap to dear: the form, then the device's rate, then the database.
void ScoreService::Post(const httplib::Request& request, httplib::Response& response) {
  if (Field(request, "table") != ScoreProtocol::kPlayerTable)
    return Refuse(request, response, 400, "unknown table");
  std::string why;
  std::optional<PlayerPost> post =
      CheckPost(Field(request, "idUser"), Field(request, "name"), Field(request, "avatar"),
                Field(request, "score"), Field(request, "country"), Field(request, "win"),
                Field(request, "lose"), Field(request, "fail"), settings_.limits, why);
  if (!post) return Refuse(request, response, 400, why);
  long long now = NowMs();
  // Counted only after CheckPost, so a malformed identifier never takes a place in the limiter's
  // table.
  if (!perDevice_.Allow(post->deviceId, now))
    return Refuse(request, response, 429, "too many posts from this device");
  // A first post is held to what one long run can earn; later ones to the rate since the last.
  std::optional<PlayerRecord> known = store_.FindPlayer(post->deviceId);
  // With the default limit, 480 * 7200 = 3456000 is still accepted as a first score and 3456001 is
  // not.
  if (!known && post->score > settings_.limits.maxFirstScore)
    return Refuse(request, response, 422,
                  "first score " + std::to_string(post->score) + " is more than one run earns");
  // The store judges the rise inside its own write, so a post saved since FindPlayer is taken into
  // account. At 480 a second, a stored 1000 may reach 5800 after ten seconds. A lower score is no
  // error: the best one stays and the tallies are added.
  if (!store_.SavePost(*post, now, settings_.limits.maxRisePerSecond))
    return Refuse(request, response, 422,
                  "score " + std::to_string(post->score) + " rose faster than a run earns");
  Answer(response, 200, ScoreProtocol::kDone);
}

void ScoreService::Ranking(Script script, const httplib::Request& request,
                           httplib::Response& response) {
  if (Field(request, "table") != ScoreProtocol::kPlayerTable)
    return Refuse(request, response, 400, "unknown table");
  // A bad limit falls back to the protocol's, unlike a bad table or country, which is refused.
  int limit = RankingLimit(Field(request, "limit"));
  std::vector<ScoreProtocol::RankingRow> rows;
  if (script == Script::GetDataMultiplayer) {
    rows = store_.MultiplayerRanking(limit);
  } else if (script == Script::GetScoreCountry) {
    std::string country = Field(request, "country");
    // A missing country is empty text and is refused too; a client without one has to send the
    // protocol's "Null".
    if (!IsCountry(country)) return Refuse(request, response, 400, "bad country");
    // A player without a country sees the world.
    rows = country == ScoreProtocol::kNone ? store_.WorldRanking(limit)
                                           : store_.CountryRanking(country, limit);
  } else {
    rows = store_.WorldRanking(limit);
  }
  // An empty ranking is still a 200; only the status sets it apart from a failure, which sends the
  // same text with 503.
  Answer(response, 200,
         rows.empty() ? ScoreProtocol::kNoAnswer : ScoreProtocol::FormatRanking(rows));
}

void ScoreService::Day(DayKind kind, const httplib::Request& request, httplib::Response& response) {
  std::string_view table =
      kind == DayKind::Mission ? ScoreProtocol::kMissionTable : ScoreProtocol::kChallengeTable;
  // The table has to match the script's kind, so asking the mission script for the challenge table
  // is refused.
  if (Field(request, "table") != table) return Refuse(request, response, 400, "unknown table");
  // With no record set for today the store gives the latest earlier one, down to its starting
  // records, whose day "0000-00-00" sorts before real dates.
  std::optional<std::string> record = store_.DayRecord(kind, Today());
  Answer(response, 200, record ? *record : ScoreProtocol::kNoAnswer);
}
