#include <sqlite3.h>

#include <filesystem>
#include <map>

#include "servers/scores/SqlConnection.h"

namespace {
class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(const std::string& file) {
    std::filesystem::path path(file);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw SqlError("cannot open " + file + ": " + why);
    }
    // Writers wait for each other instead of failing; readers never wait for a writer in WAL.
    sqlite3_busy_timeout(db_, 5000);
    Run("PRAGMA journal_mode=WAL");
    // A post is answered "Done" only once it is on disk, also across a power cut; the posts
    // written together share the sync.
    Run("PRAGMA synchronous=FULL");
  }
  ~SqliteConnection() override {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }

  SqlResult Execute(std::string_view sql, const std::vector<SqlValue>& params) override {
    sqlite3_stmt* statement = Prepare(sql);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (size_t i = 0; i < params.size(); ++i) Bind(statement, i + 1, params[i]);
    SqlResult result;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      SqlRow row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const unsigned char* text = sqlite3_column_text(statement, c);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      result.rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    if (step != SQLITE_DONE) throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    result.changes = sqlite3_changes(db_);
    return result;
  }

  void BeginMigration() override { Run("BEGIN IMMEDIATE"); }
  void BeginWrite() override { Run("BEGIN IMMEDIATE"); }

 private:
  // Statements are kept per connection, so the hot queries are parsed once.
  sqlite3_stmt* Prepare(std::string_view sql) {
    std::string key(sql);
    if (auto found = statements_.find(key); found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, key.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    statements_[key] = statement;
    return statement;
  }

  // $k of the text is bound to params[k - 1], wherever it stands.
  void Bind(sqlite3_stmt* statement, size_t number, const SqlValue& value) {
    int index = sqlite3_bind_parameter_index(statement, ("$" + std::to_string(number)).c_str());
    if (index == 0) return;
    if (const long long* whole = std::get_if<long long>(&value)) {
      sqlite3_bind_int64(statement, index, *whole);
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT);
    }
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};
}  // namespace

SqlConnectionPtr OpenSqlite(const std::string& file) {
  return std::make_unique<SqliteConnection>(file);
}
