#include "servers/scores/ScoreStore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
// The schema, one step per version. Applied in order inside one locked transaction; never edit
// a step that has shipped, add the next one.
const char* const kMigrations[][8] = {
    {
        "CREATE TABLE players (device_id TEXT PRIMARY KEY, name TEXT NOT NULL,"
        " avatar TEXT NOT NULL, country TEXT NOT NULL, score BIGINT NOT NULL,"
        " wins BIGINT NOT NULL, loses BIGINT NOT NULL, fails BIGINT NOT NULL,"
        " first_post_ms BIGINT NOT NULL, last_post_ms BIGINT NOT NULL)",
        // One index per ranking, in its order, so a ranking reads its first rows and stops.
        "CREATE INDEX players_world ON players (score DESC, device_id)",
        "CREATE INDEX players_country ON players (country, score DESC, device_id)",
        "CREATE INDEX players_multiplayer ON players (wins DESC, loses, device_id)",
        "CREATE TABLE day_records (kind TEXT NOT NULL, day TEXT NOT NULL, record TEXT NOT NULL,"
        " PRIMARY KEY (kind, day))",
        // What a new server offers until an operator sets the day's records.
        "INSERT INTO day_records (kind, day, record) VALUES"
        " ('mission', '0000-00-00', 'start;0;0;10;0;200'),"
        " ('challenge', '0000-00-00', 'start;0;RUN;1;1,3')",
        nullptr,
    },
    {
        // A ranking reads its rows from its index alone: the shown columns ride at the end of
        // each key, after the unique device id, so they never change the order.
        "DROP INDEX players_world",
        "DROP INDEX players_country",
        "DROP INDEX players_multiplayer",
        "CREATE INDEX players_world_rows ON players (score DESC, device_id, name, avatar)",
        "CREATE INDEX players_country_rows ON players"
        " (country, score DESC, device_id, name, avatar)",
        "CREATE INDEX players_multiplayer_rows ON players"
        " (wins DESC, loses, device_id, name, avatar)",
        nullptr,
    },
};

const char* KindName(DayKind kind) {
  return kind == DayKind::Mission ? "mission" : "challenge";
}

long long Number(const std::string& text) {
  return text.empty() ? 0 : std::stoll(text);
}

PlayerRecord ReadPlayer(const SqlRow& row) {
  return {row[0],         row[1],         row[2],         row[3],        Number(row[4]),
          Number(row[5]), Number(row[6]), Number(row[7]), Number(row[8])};
}

constexpr const char* kPlayerColumns =
    "device_id, name, avatar, country, score, wins, loses, fails, last_post_ms";

// The rise rule sits in the conflict clause: an existing player's row is only updated when the
// new score is no higher, or higher by at most the rate times the seconds since the last post.
constexpr const char* kUpsertPlayer =
    "INSERT INTO players (device_id, name, avatar, country, score, wins, loses, fails,"
    " first_post_ms, last_post_ms) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $9)"
    " ON CONFLICT (device_id) DO UPDATE SET name = excluded.name, avatar = excluded.avatar,"
    " country = excluded.country,"
    " score = CASE WHEN excluded.score > players.score THEN excluded.score"
    " ELSE players.score END,"
    " wins = players.wins + excluded.wins, loses = players.loses + excluded.loses,"
    " fails = players.fails + excluded.fails, last_post_ms = excluded.last_post_ms"
    " WHERE CAST($10 AS BIGINT) <= 0 OR excluded.score <= players.score"
    " OR (excluded.score - players.score) * 1000"
    " <= CAST($10 AS BIGINT) * (excluded.last_post_ms - players.last_post_ms)";

const std::string kRankingRows = " LIMIT " + std::to_string(ScoreProtocol::kRankingLimit);
}  // namespace

// A connection taken from the pool for one call, given back however the call ends.
class ScoreStore::Lease {
 public:
  explicit Lease(ScoreStore& store) : store_(store), connection_(store.Take()) {}
  ~Lease() { store_.Give(std::move(connection_)); }
  SqlConnection* operator->() { return connection_.get(); }
  SqlConnection& operator*() { return *connection_; }

 private:
  ScoreStore& store_;
  SqlConnectionPtr connection_;
};

ScoreStore::ScoreStore(SqlOpener open, StoreSettings settings, SqlPipelinePtr reads)
    : open_(std::move(open)),
      reads_(std::move(reads)),
      maxConnections_(std::max<size_t>(1, settings.connections)) {
  {
    Lease connection(*this);
    Migrate(*connection);
  }
  if (settings.groupPosts) posts_ = std::make_unique<StatementBatcher>(open_());
}

SqlConnectionPtr ScoreStore::Take() {
  std::unique_lock lock(mutex_);
  for (;;) {
    returned_.wait(lock, [this] { return !idle_.empty() || opened_ < maxConnections_; });
    if (!idle_.empty()) {
      SqlConnectionPtr connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
    ++opened_;
    lock.unlock();
    try {
      return open_();
    } catch (const std::exception& failure) {
      lock.lock();
      --opened_;
      if (opened_ == 0) {
        returned_.notify_one();
        throw;
      }
      // The database takes no more connections (its limit is shared with the other server
      // processes): this one works with those it has rather than failing requests.
      Log::Warning("scores: working with " + std::to_string(opened_) +
                   " database connections: " + failure.what());
      maxConnections_ = opened_;
    }
  }
}

void ScoreStore::Give(SqlConnectionPtr connection) {
  std::lock_guard lock(mutex_);
  if (connection)
    idle_.push_back(std::move(connection));
  else
    --opened_;
  returned_.notify_one();
}

void ScoreStore::Migrate(SqlConnection& connection) {
  connection.BeginMigration();
  try {
    connection.Run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    SqlResult found = connection.Run("SELECT version FROM schema_version");
    long long version = found.rows.empty() ? 0 : Number(found.rows[0][0]);
    if (found.rows.empty()) connection.Run("INSERT INTO schema_version (version) VALUES (0)");
    long long count = static_cast<long long>(std::size(kMigrations));
    for (; version < count; ++version) {
      for (const char* const* step = kMigrations[version]; *step; ++step) connection.Run(*step);
      connection.Run("UPDATE schema_version SET version = $1", {version + 1});
    }
    connection.Commit();
  } catch (...) {
    connection.Rollback();
    throw;
  }
}

int ScoreStore::SchemaVersion() {
  Lease connection(*this);
  return static_cast<int>(Number(connection->Run("SELECT version FROM schema_version").rows[0][0]));
}

std::optional<PlayerRecord> ScoreStore::FindPlayer(const std::string& deviceId) {
  Lease connection(*this);
  SqlResult found = connection->Run(
      std::string("SELECT ") + kPlayerColumns + " FROM players WHERE device_id = $1", {deviceId});
  if (found.rows.empty()) return std::nullopt;
  return ReadPlayer(found.rows[0]);
}

bool ScoreStore::SavePost(const PlayerPost& post, long long nowMs, long long maxRisePerSecond) {
  std::vector<SqlValue> params = {post.deviceId, post.name,       post.avatar, post.country,
                                  post.score,    post.win,        post.lose,   post.fail,
                                  nowMs,         maxRisePerSecond};
  if (posts_) return posts_->Run(kUpsertPlayer, params).changes > 0;
  Lease connection(*this);
  return connection->Run(kUpsertPlayer, params).changes > 0;
}

SqlResult ScoreStore::ReadRanking(const std::string& sql, const std::vector<SqlValue>& params) {
  if (reads_) {
    try {
      return reads_->Run(sql, params);
    } catch (const SqlError& failure) {
      Log::Warning(std::string("scores: a pipelined read failed, reading it alone: ") +
                   failure.what());
    }
  }
  Lease connection(*this);
  return connection->Run(sql, params);
}

// The rankings read a fixed number of rows, the protocol's limit, and a shorter ask is cut here:
// with the limit a parameter PostgreSQL plans for an unknown row count, finds that plan dearer
// than one for 30 and so plans every read again, which cost more than running it.
std::vector<ScoreProtocol::RankingRow> ScoreStore::Ranking(const std::string& sql,
                                                           const std::vector<SqlValue>& params,
                                                           int limit) {
  SqlResult found = ReadRanking(sql, params);
  std::vector<ScoreProtocol::RankingRow> rows;
  size_t count = std::min(found.rows.size(), static_cast<size_t>(std::max(limit, 0)));
  rows.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    SqlRow& row = found.rows[i];
    rows.push_back(
        {static_cast<int>(i) + 1, std::move(row[0]), std::move(row[1]), std::move(row[2])});
  }
  return rows;
}

std::vector<ScoreProtocol::RankingRow> ScoreStore::WorldRanking(int limit) {
  static const std::string sql =
      "SELECT name, avatar, score FROM players ORDER BY score DESC, device_id" + kRankingRows;
  return Ranking(sql, {}, limit);
}

std::vector<ScoreProtocol::RankingRow> ScoreStore::CountryRanking(const std::string& country,
                                                                  int limit) {
  static const std::string sql =
      "SELECT name, avatar, score FROM players WHERE country = $1"
      " ORDER BY score DESC, device_id" +
      kRankingRows;
  return Ranking(sql, {country}, limit);
}

std::vector<ScoreProtocol::RankingRow> ScoreStore::MultiplayerRanking(int limit) {
  static const std::string sql =
      "SELECT name, avatar, wins FROM players WHERE wins > 0"
      " ORDER BY wins DESC, loses, device_id" +
      kRankingRows;
  return Ranking(sql, {}, limit);
}

std::optional<std::string> ScoreStore::DayRecord(DayKind kind, const std::string& day) {
  Lease connection(*this);
  SqlResult found = connection->Run(
      "SELECT record FROM day_records WHERE kind = $1 AND day <= $2 ORDER BY day DESC LIMIT 1",
      {std::string(KindName(kind)), day});
  if (found.rows.empty()) return std::nullopt;
  return found.rows[0][0];
}

void ScoreStore::SetDayRecord(DayKind kind, const std::string& day, const std::string& record) {
  Lease connection(*this);
  connection->Run(
      "INSERT INTO day_records (kind, day, record) VALUES ($1, $2, $3)"
      " ON CONFLICT (kind, day) DO UPDATE SET record = excluded.record",
      {std::string(KindName(kind)), day, record});
}

std::vector<PlayerRecord> ScoreStore::ListPlayers(int limit, int offset) {
  Lease connection(*this);
  std::vector<PlayerRecord> players;
  SqlResult found =
      connection->Run(std::string("SELECT ") + kPlayerColumns +
                          " FROM players ORDER BY score DESC, device_id"
                          " LIMIT CAST($1 AS BIGINT) OFFSET CAST($2 AS BIGINT)",
                      {static_cast<long long>(limit), static_cast<long long>(offset)});
  for (const SqlRow& row : found.rows) players.push_back(ReadPlayer(row));
  return players;
}

bool ScoreStore::RemovePlayer(const std::string& deviceId) {
  Lease connection(*this);
  return connection->Run("DELETE FROM players WHERE device_id = $1", {deviceId}).changes > 0;
}

StoreCounts ScoreStore::Counts() {
  Lease connection(*this);
  SqlRow row = connection
                   ->Run(
                       "SELECT (SELECT COUNT(*) FROM players),"
                       " (SELECT COUNT(DISTINCT country) FROM players WHERE country <> 'Null'),"
                       " (SELECT COUNT(*) FROM players WHERE wins + loses + fails > 0),"
                       " (SELECT COUNT(*) FROM day_records)")
                   .rows[0];
  return {Number(row[0]), Number(row[1]), Number(row[2]), Number(row[3])};
}
