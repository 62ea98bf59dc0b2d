#include <libpq-fe.h>

#include <string>
#include <unordered_map>

#include "servers/scores/PostgresResults.h"
#include "servers/scores/SqlConnection.h"

namespace {
using PostgresResults::Texts;

// Any number in the migration lock's key will do, as long as every server process uses the same.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7252001)";

// The queries the server repeats on every request; schema and transaction statements run once.
bool IsRepeated(std::string_view sql) {
  for (std::string_view verb : {"SELECT ", "INSERT ", "UPDATE ", "DELETE "})
    if (sql.starts_with(verb)) return true;
  return false;
}

class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(const std::string& address) : conn_(PQconnectdb(address.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK) {
      std::string why = PQerrorMessage(conn_);
      PQfinish(conn_);
      throw SqlError("cannot connect to PostgreSQL: " + why);
    }
    Run("SET client_min_messages = warning");
  }
  ~PostgresConnection() override { PQfinish(conn_); }

  SqlResult Execute(std::string_view sql, const std::vector<SqlValue>& params) override {
    ReopenIfDropped();
    Texts texts(params);
    PGresult* answer =
        IsRepeated(sql) ? RunPrepared(sql, texts.values) : RunOnce(sql, texts.values);
    return Collect(answer);
  }

  void BeginWrite() override { Run("BEGIN"); }

  void BeginMigration() override {
    Run("BEGIN");
    Run(kMigrationLock);
  }

 private:
  // A connection dropped by the database is opened again once before the statement fails.
  void ReopenIfDropped() {
    if (PQstatus(conn_) != CONNECTION_BAD) return;
    PQreset(conn_);
    prepared_.clear();  // a new session has none of the old one's statements
  }

  SqlResult Collect(PGresult* answer) { return PostgresResults::Take(answer, conn_); }

  PGresult* RunOnce(std::string_view sql, const std::vector<const char*>& values) {
    std::string statement(sql);
    return PQexecParams(conn_, statement.c_str(), static_cast<int>(values.size()), nullptr,
                        values.data(), nullptr, nullptr, 0);
  }

  // Parsed and planned once per connection: a ranking read is then one round trip of execution.
  // The name of the prepared statement; throws when it cannot be prepared.
  const std::string& Prepare(std::string_view sql, size_t parameters) {
    std::string statement(sql);
    auto found = prepared_.find(statement);
    if (found != prepared_.end()) return found->second;
    std::string name = "q" + std::to_string(prepared_.size());
    Collect(
        PQprepare(conn_, name.c_str(), statement.c_str(), static_cast<int>(parameters), nullptr));
    return prepared_.emplace(statement, name).first->second;
  }

  PGresult* RunPrepared(std::string_view sql, const std::vector<const char*>& values) {
    const std::string& name = Prepare(sql, values.size());
    return PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(),
                          nullptr, nullptr, 0);
  }

  PGconn* conn_;
  std::unordered_map<std::string, std::string> prepared_;  // statement text -> its name
};
}  // namespace

SqlConnectionPtr OpenPostgres(const std::string& address) {
  return std::make_unique<PostgresConnection>(address);
}
