#pragma once
// One connection to the score database. SQLite and PostgreSQL are driven through this, with the
// same SQL text: parameters are written $1 … $n and always bound, never pasted into the text.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct SqlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using SqlValue = std::variant<long long, std::string>;
using SqlRow = std::vector<std::string>;  // every column as text; NULL reads as ""

struct SqlResult {
  std::vector<SqlRow> rows;
  long long changes = 0;  // rows written by an INSERT, UPDATE or DELETE
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  // One statement; throws SqlError when it fails.
  SqlResult Run(std::string_view sql, const std::vector<SqlValue>& params = {}) {
    return Execute(sql, params);
  }
  // Opens a transaction that holds off every other migrating process until Commit.
  virtual void BeginMigration() = 0;
  // Opens a transaction that takes the write lock at once (SQLite would otherwise take it at the
  // first write and could fail there instead of waiting).
  virtual void BeginWrite() = 0;
  void Commit() { Run("COMMIT"); }
  void Rollback() { Run("ROLLBACK"); }

 protected:
  virtual SqlResult Execute(std::string_view sql, const std::vector<SqlValue>& params) = 0;
};

using SqlConnectionPtr = std::unique_ptr<SqlConnection>;
using SqlOpener = std::function<SqlConnectionPtr()>;

// Reads from many threads over a few connections of its own, each connection carrying many
// statements at once: the database then wakes once for many reads instead of once for each. A
// call identical to one not yet sent (same text, same parameters) shares that one's answer, so
// it is for reads only. Safe to call from any thread; throws SqlError when the statement or its
// connection failed.
class SqlPipeline {
 public:
  virtual ~SqlPipeline() = default;
  virtual SqlResult Run(std::string_view sql, const std::vector<SqlValue>& params) = 0;
};
using SqlPipelinePtr = std::unique_ptr<SqlPipeline>;

// SQLite in WAL mode in the given file (created with its directory when missing).
SqlConnectionPtr OpenSqlite(const std::string& file);
// PostgreSQL through libpq; address is a postgresql:// connection string.
SqlConnectionPtr OpenPostgres(const std::string& address);
// PostgreSQL's pipeline mode on lanes connections, each driven by a thread of its own.
SqlPipelinePtr OpenPostgresPipeline(const std::string& address, size_t lanes);
