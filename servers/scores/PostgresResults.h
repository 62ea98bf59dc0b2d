#pragma once
// What the PostgreSQL connection and the read pipeline share: parameters as libpq's texts, and
// an answer read into a SqlResult.

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

#include "servers/scores/SqlConnection.h"

namespace PostgresResults {
// A parameter as the text libpq sends.
inline std::string Text(const SqlValue& value) {
  if (const long long* whole = std::get_if<long long>(&value)) return std::to_string(*whole);
  return std::get<std::string>(value);
}

// The parameters as the texts libpq sends.
struct Texts {
  explicit Texts(const std::vector<SqlValue>& params) {
    texts.reserve(params.size());
    for (const SqlValue& value : params) texts.push_back(Text(value));
    for (const std::string& text : texts) values.push_back(text.c_str());
  }
  int Count() const { return static_cast<int>(values.size()); }
  std::vector<std::string> texts;
  std::vector<const char*> values;
};

// The rows of an answer, which stays its owner's; throws when it is an error.
inline SqlResult Read(const PGresult* answer, PGconn* connection) {
  ExecStatusType status = PQresultStatus(answer);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    std::string why = answer ? PQresultErrorMessage(answer) : PQerrorMessage(connection);
    if (status == PGRES_PIPELINE_ABORTED) why = "an earlier statement of the pipeline failed";
    throw SqlError("postgresql: " + why);
  }
  SqlResult result;
  int rows = PQntuples(answer), columns = PQnfields(answer);
  result.rows.reserve(rows);
  for (int r = 0; r < rows; ++r) {
    SqlRow row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c)
      row.emplace_back(PQgetvalue(answer, r, c), PQgetlength(answer, r, c));
    result.rows.push_back(std::move(row));
  }
  const char* changed = PQcmdTuples(const_cast<PGresult*>(answer));
  result.changes = changed && *changed ? std::stoll(changed) : 0;
  return result;
}

// The same, and the answer is cleared however the reading ends.
inline SqlResult Take(PGresult* answer, PGconn* connection) {
  std::unique_ptr<PGresult, decltype(&PQclear)> owned(answer, PQclear);
  return Read(answer, connection);
}
}  // namespace PostgresResults
