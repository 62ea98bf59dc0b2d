#include "engine/io/PreferenceStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>

#include "engine/app/DataDirectory.h"
#include "engine/core/Log.h"

namespace {
std::unique_ptr<PreferenceStore>& SharedStore() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

// Finalises a statement on every path out of a function.
struct Statement {
  sqlite3_stmt* handle = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle, nullptr); }
  ~Statement() { sqlite3_finalize(handle); }
  explicit operator bool() const { return handle != nullptr; }
};

std::string ErrorOf(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "out of memory";
}
}  // namespace

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {
  if (Open() && Load()) return;
  if (path_ == ":memory:") return;
  int code = db_ ? sqlite3_errcode(db_) & 0xFF : SQLITE_NOMEM;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM) {
    // Another process holds the file (or memory ran out): the file itself is fine, so leave it.
    Log::Error("preference store " + path_ + " cannot be opened now (" + ErrorOf(db_) +
               "); values last only until the game ends");
    Close();
    values_.clear();
    return;
  }
  Log::Warning("preference store " + path_ + " is damaged or unreadable (" + ErrorOf(db_) +
               "); moving it aside and starting from defaults");
  Close();
  values_.clear();
  MoveAside();
  if (Open() && Load()) return;
  Log::Error("preference store " + path_ + " cannot be created (" + ErrorOf(db_) +
             "); values last only until the game ends");
  Close();
  values_.clear();
}

PreferenceStore::~PreferenceStore() {
  Close();
}

PreferenceStore& PreferenceStore::Shared() {
  if (!SharedStore()) OpenShared(DefaultPath());
  return *SharedStore();
}

void PreferenceStore::OpenShared(std::string path) {
  SharedStore().reset();
  SharedStore() = std::make_unique<PreferenceStore>(std::move(path));
}

std::string PreferenceStore::DefaultPath() {
  std::string directory = DataDirectory::Path(), error;
  if (!DataDirectory::Ensure(directory, error)) Log::Error("preference store: " + error);
  return directory + "/preferences.db";
}

bool PreferenceStore::Open() {
  if (sqlite3_open_v2(path_.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 2000);
  return Execute("PRAGMA journal_mode=WAL") && Execute("PRAGMA synchronous=FULL") &&
         Execute(
             "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) "
             "WITHOUT ROWID");
}

bool PreferenceStore::Load() {
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.handle) != SQLITE_ROW) return false;
    auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0));
    if (!verdict || std::string_view(verdict) != "ok") return false;
  }
  Statement all(db_, "SELECT key, value FROM preferences");
  if (!all) return false;
  int step;
  while ((step = sqlite3_step(all.handle)) == SQLITE_ROW) {
    auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.handle, 0));
    std::string name(key ? key : "", sqlite3_column_bytes(all.handle, 0));
    if (sqlite3_column_type(all.handle, 1) == SQLITE_INTEGER) {
      values_[name] = static_cast<int64_t>(sqlite3_column_int64(all.handle, 1));
    } else {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all.handle, 1));
      values_[name] = std::string(text ? text : "", sqlite3_column_bytes(all.handle, 1));
    }
  }
  return step == SQLITE_DONE;
}

void PreferenceStore::Close() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PreferenceStore::MoveAside() {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::string aside = path_ + ".damaged-" + stamp;
  for (int n = 2; std::FILE* existing = std::fopen(aside.c_str(), "rb"); ++n) {
    std::fclose(existing);
    aside = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
  }
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    Log::Error("preference store: cannot move " + path_ + " aside");
    return;
  }
  // The journal files belong to the damaged file; a new file must not pick them up.
  for (const char* suffix : {"-wal", "-shm"})
    std::rename((path_ + suffix).c_str(), (aside + suffix).c_str());
  Log::Warning("preference store: the damaged file is kept as " + aside);
}

bool PreferenceStore::Execute(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end() || !std::holds_alternative<std::string>(found->second))
    return std::string(defaultValue);
  return std::get<std::string>(found->second);
}

int64_t PreferenceStore::GetInt(std::string_view key, int64_t defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end() || !std::holds_alternative<int64_t>(found->second))
    return defaultValue;
  return std::get<int64_t>(found->second);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  dirty_.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int64_t value) {
  values_.insert_or_assign(std::string(key), Value(value));
  dirty_.emplace(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  dirty_.emplace(key);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

bool PreferenceStore::Flush() {
  if (!pendingChanges()) return true;
  if (!db_) return false;  // the store could not be opened; that was logged then
  if (!WriteChanges()) {
    Log::Error("preference store " + path_ + ": flush failed (" + ErrorOf(db_) +
               "); will retry on the next flush");
    Execute("ROLLBACK");
    return false;
  }
  dirty_.clear();
  clearAll_ = false;
  return true;
}

bool PreferenceStore::WriteChanges() {
  if (!Execute("BEGIN IMMEDIATE")) return false;
  if (clearAll_ && !Execute("DELETE FROM preferences")) return false;
  Statement put(db_, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
  Statement remove(db_, "DELETE FROM preferences WHERE key = ?1");
  if (!put || !remove) return false;
  for (const std::string& key : dirty_) {
    auto found = values_.find(key);
    sqlite3_stmt* s = found == values_.end() ? remove.handle : put.handle;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (found != values_.end()) {
      if (const auto* text = std::get_if<std::string>(&found->second))
        sqlite3_bind_text(s, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
      else
        sqlite3_bind_int64(s, 2, std::get<int64_t>(found->second));
    }
    if (sqlite3_step(s) != SQLITE_DONE) return false;
  }
  return Execute("COMMIT");
}
