#pragma once
// Where scores, race tallies and the records of the day live. One implementation over
// SqlConnection serves SQLite and PostgreSQL with the same schema, migrations and queries; every
// answer comes from the database, so several server processes on one database agree.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "protocol/ScoreProtocol.h"
#include "servers/scores/SqlConnection.h"
#include "servers/scores/StatementBatcher.h"

struct PlayerPost {
  std::string deviceId, name, avatar, country;
  long long score = 0;
  long long win = 0, lose = 0, fail = 0;
};

struct PlayerRecord {
  std::string deviceId, name, avatar, country;
  long long score = 0, wins = 0, loses = 0, fails = 0;
  long long lastPostMs = 0;
};

struct StoreCounts {
  long long players = 0, countries = 0, racers = 0, dayRecords = 0;
};

enum class DayKind { Mission, Challenge };

struct StoreSettings {
  size_t connections = 1;  // the pool, opened on demand; one per worker keeps workers apart
  // Posts written by one connection of their own, many to a transaction (for SQLite, which
  // takes one writer at a time); otherwise each post is its own transaction from the pool.
  bool groupPosts = false;
};

class ScoreStore {
 public:
  // Runs the migrations on the first connection. With reads, the rankings are read through it
  // (and through the pool when it fails).
  ScoreStore(SqlOpener open, StoreSettings settings, SqlPipelinePtr reads = nullptr);

  std::optional<PlayerRecord> FindPlayer(const std::string& deviceId);
  // Stores the post: the best score is kept, the tallies are added. With maxRisePerSecond > 0
  // the write happens only when the rise over the stored score fits that rate over the time
  // since the last post (checked in the same statement, so concurrent posts cannot slip past).
  // False when the rule refused it.
  bool SavePost(const PlayerPost& post, long long nowMs, long long maxRisePerSecond);

  std::vector<ScoreProtocol::RankingRow> WorldRanking(int limit);
  std::vector<ScoreProtocol::RankingRow> CountryRanking(const std::string& country, int limit);
  std::vector<ScoreProtocol::RankingRow> MultiplayerRanking(int limit);

  // The record for the day ("YYYY-MM-DD"): the one set for it, else the latest set before it.
  std::optional<std::string> DayRecord(DayKind kind, const std::string& day);
  void SetDayRecord(DayKind kind, const std::string& day, const std::string& record);

  std::vector<PlayerRecord> ListPlayers(int limit, int offset);
  bool RemovePlayer(const std::string& deviceId);
  StoreCounts Counts();
  int SchemaVersion();

 private:
  class Lease;
  SqlConnectionPtr Take();
  void Give(SqlConnectionPtr connection);
  void Migrate(SqlConnection& connection);
  SqlResult ReadRanking(const std::string& sql, const std::vector<SqlValue>& params);
  std::vector<ScoreProtocol::RankingRow> Ranking(const std::string& sql,
                                                 const std::vector<SqlValue>& params, int limit);

  SqlOpener open_;
  std::unique_ptr<StatementBatcher> posts_;
  SqlPipelinePtr reads_;
  size_t maxConnections_;
  size_t opened_ = 0;
  std::vector<SqlConnectionPtr> idle_;
  std::mutex mutex_;
  std::condition_variable returned_;
};
