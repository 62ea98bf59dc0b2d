/*
 * Turns the argument words into a ScoresCommandLine and later opens the score database from its
 * store options. Parsing walks the words once from left to right and writes each value straight
 * into the settings; the first bad option fills the error text and ends the walk, so the result is
 * then only partly filled. A caller has to look at error before using the rest. OpenStore decides
 * between PostgreSQL and SQLite, with the environment as a fallback for the connection string.
 */
#include "servers/scores/ScoresCommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

#include "protocol/ScoreProtocol.h"

// The defaults quoted here are plain text. Nothing ties them to the initial values of the settings
// structs, so a changed default has to be changed here too.
const char* const kServerHelp =
    "usage: zorvane-scores [options]\n"
    "       zorvane-scores admin [store options] COMMAND ...   (see zorvane-scores admin --help)\n"
    "\n"
    "Answers the game's score scripts over HTTP.\n"
    "\n"
    "store:\n"
    "  --data-dir DIR            SQLite database in DIR (default $XDG_DATA_HOME/zorvane-scores)\n"
    "  --db postgresql://...     PostgreSQL instead (or set ZORVANE_SCORES_DB)\n"
    "  --db-connections N        database connections (default one per thread; keep the sum\n"
    "                            of all processes under PostgreSQL's max_connections)\n"
    "network:\n"
    "  --host ADDRESS            address to listen on (default 127.0.0.1)\n"
    "  --port N                  port (default 8088; 0 picks a free one and prints it)\n"
    "  --threads N               worker threads (default from the cores, at least 64)\n"
    "  --keep-alive-requests N   answers per connection before it is closed (default 100)\n"
    "  --keep-alive-seconds N    idle seconds before a connection is closed (default 2)\n"
    "limits (0 turns a rate limit or the rise rule off):\n"
    "  --max-rise-per-second N   score a run can earn per second (default 480)\n"
    "  --max-first-score N       highest first score of a device (default 3456000)\n"
    "  --max-tally N             wins, losses or fails in one post (default 100)\n"
    "  --posts-per-minute N      score posts per device and minute (default 20)\n"
    "  --requests-per-minute N   requests per address and minute (default 600)\n"
    "  --help                    this text\n";

const char* const kAdminHelp =
    "usage: zorvane-scores admin [--data-dir DIR | --db postgresql://...] COMMAND\n"
    "\n"
    "commands:\n"
    "  mission set RECORD [DAY]     the mission from DAY (YYYY-MM-DD, default today, UTC) on;\n"
    "                               RECORD is id;id;kind;count;reward-kind;amount\n"
    "  challenge set RECORD [DAY]   the challenge; RECORD is id;id;WORD;reward-kind;min,max\n"
    "  mission show | challenge show   what the server answers today\n"
    "  players [LIMIT [OFFSET]]     players by score: id, name, country, score, wins, loses, "
    "fails\n"
    "  remove DEVICE-ID             removes a player\n"
    "  counts                       players, countries, racers and day records\n";

namespace {
// Pipelined connections for the ranking reads. Measured with 64 clients on 15 cores: 4 read
// faster than 3, 6 or 8, and far faster than one connection per worker, whose database used
// twice the processor time.
constexpr size_t kReadLanes = 4;

// The digits are checked before std::stoll, which would throw on a word and would read 80x as 80.
// A number above max is still written to out, so out counts only when the result is true: 70000
// against a maximum of 65535 gives false.
bool ReadNumber(const std::string& text, long long max, long long& out) {
  if (!ScoreProtocol::IsDigits(text, 12)) return false;
  out = std::stoll(text);
  return out <= max;
}
}  // namespace

ScoresCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ScoresCommandLine line;
  ServiceSettings& s = line.service;
  ScoreLimits& l = s.limits;
  // Each numeric option: where it goes and its largest value.
  std::map<std::string, std::function<void(long long)>> numbers = {
      {"--port", [&](long long v) { s.port = static_cast<int>(v); }},
      {"--threads", [&](long long v) { s.threads = static_cast<int>(v); }},
      {"--db-connections", [&](long long v) { line.store.connections = static_cast<int>(v); }},
      {"--keep-alive-requests", [&](long long v) { s.keepAliveRequests = static_cast<int>(v); }},
      {"--keep-alive-seconds", [&](long long v) { s.keepAliveSeconds = static_cast<int>(v); }},
      {"--max-rise-per-second", [&](long long v) { l.maxRisePerSecond = v; }},
      {"--max-first-score", [&](long long v) { l.maxFirstScore = v; }},
      {"--max-tally", [&](long long v) { l.maxTallyPerPost = v; }},
      {"--posts-per-minute", [&](long long v) { l.postsPerMinutePerDevice = static_cast<int>(v); }},
      {"--requests-per-minute",
       [&](long long v) { l.requestsPerMinutePerAddress = static_cast<int>(v); }},
  };
  std::map<std::string, long long> maxima = {{"--port", 65535},
                                             {"--threads", 1024},
                                             {"--db-connections", 1024},
                                             {"--keep-alive-seconds", 3600},
                                             {"--max-rise-per-second", 1000000}};
  size_t i = 0;
  // The word admin counts only in first place; further on, a server line takes it for an unknown
  // option.
  if (!arguments.empty() && arguments[0] == "admin") {
    line.admin = true;
    i = 1;
  }
  for (; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    bool hasValue = i + 1 < arguments.size();
    if (option == "--help" || option == "-h") {
      // Reading goes on after this, so an unknown option behind --help still sets the error.
      line.help = true;
    } else if (option == "--data-dir" || option == "--db" || option == "--host") {
      if (!hasValue) return line.error = option + " needs a value", line;
      std::string& target = option == "--data-dir" ? line.store.dataDir
                            : option == "--db"     ? line.store.db
                                                   : s.host;
      target = arguments[++i];
    } else if (numbers.count(option)) {
      long long value = 0;
      long long max = maxima.count(option) ? maxima[option] : 1000000000000LL;
      if (!hasValue || !ReadNumber(arguments[i + 1], max, value))
        return line.error = option + " needs a whole number up to " + std::to_string(max), line;
      numbers[option](value);
      ++i;
    } else if (line.admin && !option.starts_with("--")) {
      // The first word without two leading dashes starts the command, and everything from it on is
      // passed along unread. Store options therefore stand before it: admin --db X players 10
      // leaves players and 10 as the words.
      line.adminWords.assign(arguments.begin() + static_cast<long>(i), arguments.end());
      break;
    } else {
      return line.error = "unknown option " + option, line;
    }
  }
  // Only a string given with --db is tested here; one from the environment is first read in
  // OpenStore.
  if (!line.store.db.empty() && !line.store.db.starts_with("postgresql://") &&
      !line.store.db.starts_with("postgres://"))
    line.error = "--db takes a postgresql:// connection string";
  // Asking for help needs no command, and an error found earlier is not overwritten.
  if (line.admin && !line.help && line.adminWords.empty() && line.error.empty())
    line.error = "admin needs a command";
  return line;
}

// A variable that is set but empty counts as not set. HOME=/home/game gives
// /home/game/.local/share/zorvane-scores; without HOME the path starts at the working directory.
std::string DefaultDataDir() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data) return std::string(data) + "/zorvane-scores";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/zorvane-scores";
}

// A string in options wins over the environment variable. The connection count is the parameter,
// not options.connections, whose 0 stands for one per thread and has to be worked out by the
// caller.
std::unique_ptr<ScoreStore> OpenStore(const StoreOptions& options, size_t connections) {
  std::string db = options.db;
  if (db.empty()) {
    const char* fromEnvironment = std::getenv("ZORVANE_SCORES_DB");
    if (fromEnvironment) db = fromEnvironment;
  }
  // PostgreSQL takes concurrent writers itself and groups their syncs: measured, batching posts
  // here only slowed them.
  // The rankings are read on a few pipelined connections out of the process's share, the rest
  // form the pool for everything else.
  if (!db.empty()) {
    // Halving leaves the pool at least as many connections as the lanes get: 20 give 4 lanes and
    // 16 pooled, 5 give 2 and 3, and 1 gives no lane, hence no pipeline.
    size_t lanes = std::min(kReadLanes, connections / 2);
    // The opener keeps its own copy of db, because the local string is gone once this function
    // returns.
    return std::make_unique<ScoreStore>([db] { return OpenPostgres(db); },
                                        StoreSettings{connections - lanes, false},
                                        lanes > 0 ? OpenPostgresPipeline(db, lanes) : nullptr);
  }
  std::string file =
      (options.dataDir.empty() ? DefaultDataDir() : options.dataDir) + "/scores.sqlite";
  return std::make_unique<ScoreStore>([file] { return OpenSqlite(file); },
                                      StoreSettings{connections, true});
}
