#include <libpq-fe.h>

#include "servers/scores/SqlConnection.h"

namespace {
// Any number in the migration lock's key will do, as long as every server process uses the same.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7252001)";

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
    if (PQstatus(conn_) == CONNECTION_BAD) PQreset(conn_);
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
    std::string statement(sql);
    PGresult* answer = PQexecParams(conn_, statement.c_str(), static_cast<int>(values.size()),
                                    nullptr, values.data(), nullptr, nullptr, 0);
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
  PGconn* conn_;
};
}  // namespace

SqlConnectionPtr OpenPostgres(const std::string& address) {
  return std::make_unique<PostgresConnection>(address);
}
