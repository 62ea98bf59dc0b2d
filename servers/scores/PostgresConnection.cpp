#include <libpq-fe.h>

#include <string>
#include <unordered_map>

#include "servers/scores/SqlConnection.h"

namespace {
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
    // A connection dropped by the database is opened again once before the statement fails.
    if (PQstatus(conn_) == CONNECTION_BAD) {
      PQreset(conn_);
      prepared_.clear();  // a new session has none of the old one's statements
    }
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& value : params) {
      if (const long long* whole = std::get_if<long long>(&value))
        texts.push_back(std::to_string(*whole));
      else
        texts.push_back(std::get<std::string>(value));
    }
    std::vector<const char*> values;
    for (const std::string& text : texts) values.push_back(text.c_str());
    PGresult* answer = IsRepeated(sql) ? RunPrepared(sql, values) : RunOnce(sql, values);
    ExecStatusType status = PQresultStatus(answer);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      std::string why = PQresultErrorMessage(answer);
      PQclear(answer);
      throw SqlError("postgresql: " + why);
    }
    SqlResult result;
    for (int r = 0; r < PQntuples(answer); ++r) {
      SqlRow row;
      for (int c = 0; c < PQnfields(answer); ++c) row.emplace_back(PQgetvalue(answer, r, c));
      result.rows.push_back(std::move(row));
    }
    const char* changed = PQcmdTuples(answer);
    result.changes = changed && *changed ? std::stoll(changed) : 0;
    PQclear(answer);
    return result;
  }

  void BeginMigration() override {
    Run("BEGIN");
    Run(kMigrationLock);
  }

 private:
  PGresult* RunOnce(std::string_view sql, const std::vector<const char*>& values) {
    std::string statement(sql);
    return PQexecParams(conn_, statement.c_str(), static_cast<int>(values.size()), nullptr,
                        values.data(), nullptr, nullptr, 0);
  }

  // Parsed and planned once per connection: a ranking read is then one round trip of execution.
  PGresult* RunPrepared(std::string_view sql, const std::vector<const char*>& values) {
    std::string statement(sql);
    auto found = prepared_.find(statement);
    if (found == prepared_.end()) {
      std::string name = "q" + std::to_string(prepared_.size());
      PGresult* made = PQprepare(conn_, name.c_str(), statement.c_str(),
                                 static_cast<int>(values.size()), nullptr);
      bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
      if (!ok) return made;  // the caller reports the error
      PQclear(made);
      found = prepared_.emplace(statement, name).first;
    }
    return PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(values.size()),
                          values.data(), nullptr, nullptr, 0);
  }

  PGconn* conn_;
  std::unordered_map<std::string, std::string> prepared_;  // statement text -> its name
};
}  // namespace

SqlConnectionPtr OpenPostgres(const std::string& address) {
  return std::make_unique<PostgresConnection>(address);
}
