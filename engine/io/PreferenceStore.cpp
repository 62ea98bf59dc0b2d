/*
 * Keeps preferences in memory and saves them to an SQLite file when asked. Opening reads the rows
 * into values_, so the getters never touch the file; setters change values_ and note the key in
 * dirty_, and Flush writes the noted keys in one transaction. access_ tells whether the file can
 * be written, could just be read or is not used, and mayRetry_ whether a Flush may try to open it
 * again. Opening errors are sorted into Failure kinds, which decide between reading only, falling
 * back to memory and moving a damaged file aside.
 */
#include "engine/io/PreferenceStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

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

// Each failed opening still leaves a usable store, with its values in memory. A later retry is
// allowed where no file existed, as there is then nothing to overwrite.
PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {
  std::error_code ignored;
  if (path_ == ":memory:") {
    if (OpenWritable() != Failure::none) UseMemory("cannot be opened (" + error_ + ")", false);
  } else if (std::filesystem::is_directory(path_, ignored)) {
    UseMemory("is a directory, not a store file; it is left as it is", false);
  } else if (std::filesystem::exists(path_, ignored)) {
    OpenExisting();
  } else if (OpenWritable() != Failure::none) {
    UseMemory("cannot be created (" + error_ + "); its directory cannot be written", true);
  }
}

// Tries writing first, then reading alone, then memory. Only a corrupt file is moved aside, since
// the other failures say nothing against its contents.
void PreferenceStore::OpenExisting() {
  Failure failure = OpenWritable();
  if (failure == Failure::none) failure = Load();
  if (failure == Failure::none) return;
  Close();
  // Load may have stored some rows before it failed.
  values_.clear();
  if (failure == Failure::readOnly || failure == Failure::cannotOpen) {
    std::string why = error_;
    failure = OpenReadOnly();
    // The values are in memory by now, so the connection is not kept.
    Close();
    if (failure == Failure::none) {
      access_ = Access::readOnly;
      mayRetry_ = true;
      Log::Warning("preference store " + path_ + " cannot be written (" + why +
                   "); its saved values are used, and changes last until it can be written");
      return;
    }
    values_.clear();
  }
  if (failure == Failure::busy) {
    // Another process holds the file (or memory ran out): the file itself is fine, so leave it.
    UseMemory("cannot be opened now (" + error_ + ")", false);
    return;
  }
  if (failure != Failure::corrupt) {
    UseMemory("cannot be read (" + error_ + "); it is left as it is", false);
    return;
  }
  Log::Warning("preference store " + path_ + " is damaged (" + error_ +
               "); moving it aside and starting from defaults");
  MoveAside();
  if (OpenWritable() == Failure::none && Load() == Failure::none) return;
  values_.clear();
  UseMemory("cannot be created (" + error_ + ")", true);
}

void PreferenceStore::UseMemory(const std::string& why, bool retry) {
  Close();
  values_.clear();
  access_ = Access::memoryOnly;
  mayRetry_ = retry;
  Log::Error("preference store " + path_ + " " + why + "; values last only until the game ends" +
             (retry ? " unless a later save can write the file" : ""));
}

// Closing saves nothing: changes since the last successful Flush are lost.
PreferenceStore::~PreferenceStore() {
  Close();
}

PreferenceStore& PreferenceStore::Shared() {
  if (!SharedStore()) OpenShared(DefaultPath());
  return *SharedStore();
}

void PreferenceStore::OpenShared(std::string path) {
  // The old store closes before the new one opens, since both may name the same file. References
  // taken earlier from Shared end here.
  SharedStore().reset();
  SharedStore() = std::make_unique<PreferenceStore>(std::move(path));
}

std::string PreferenceStore::DefaultPath(const std::string& directory) {
  // When the directory cannot be made, the store says so once as it fails to create its file.
  std::string path = directory.empty() ? DataDirectory::Path() : directory, error;
  DataDirectory::Ensure(path, error);
  return path + "/preferences.db";
}

PreferenceStore::Failure PreferenceStore::FailureOf(int code) const {
  error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
  // which is SQLITE_BUSY.
  switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Failure::none;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Failure::corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
      return Failure::busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Failure::readOnly;
    default:
      return Failure::cannotOpen;
  }
}

PreferenceStore::Failure PreferenceStore::OpenWritable() {
  int code =
      sqlite3_open_v2(path_.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite can hand out a connection even when opening fails, so db_ is left for the caller to
  // Close.
  if (code != SQLITE_OK) return FailureOf(code);
  // SQLite opens a file it may not write read-only without saying so.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error_ = "the file is read-only";
    return Failure::readOnly;
  }
  // Waits up to two seconds for a lock held elsewhere before reporting busy.
  sqlite3_busy_timeout(db_, 2000);
  for (const char* sql :
       {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
        "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) "
        "WITHOUT ROWID",
        // The journal files beside it may still refuse writes that the file itself would take.
        "BEGIN IMMEDIATE", "ROLLBACK"})
    if (!Execute(sql)) return FailureOf(sqlite3_extended_errcode(db_));
  return Failure::none;
}

PreferenceStore::Failure PreferenceStore::OpenReadOnly() {
  int code =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  Failure failure = code == SQLITE_OK ? Load() : FailureOf(code);
  // Success, damage and a busy file are final answers; only an access failure is worth a second
  // way in.
  if (failure != Failure::readOnly && failure != Failure::cannotOpen) return failure;
  // A journaled file needs shared memory beside it, which an unwritable directory cannot hold.
  // Without a pending journal the file alone holds every value and can be read as it stands.
  std::error_code ignored;
  // A log with content holds newer values than the file, so reading the file alone would give
  // stale ones. A missing log sets ignored, and file_size then returns its largest value, which is
  // why both are tested.
  if (std::filesystem::file_size(path_ + "-wal", ignored) > 0 && !ignored) return failure;
  Close();
  values_.clear();
  std::string uri = "file:";
  for (char c : path_) {
    // These characters have a meaning in a URI, so a path a#b.db becomes a%23b.db; otherwise the
    // name would end at the #.
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  // immutable=1 makes SQLite read without locks or journal files.
  code = sqlite3_open_v2((uri + "?immutable=1").c_str(), &db_,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  return code == SQLITE_OK ? Load() : FailureOf(code);
}

// Rows are added to values_ as they are read, so a caller must clear it when this fails.
PreferenceStore::Failure PreferenceStore::Load() {
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check) return FailureOf(sqlite3_extended_errcode(db_));
    if (sqlite3_step(check.handle) != SQLITE_ROW) return FailureOf(sqlite3_extended_errcode(db_));
    auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0));
    // quick_check gives the single row ok for a sound file; otherwise its first row describes the
    // damage and becomes error_.
    if (!verdict || std::string_view(verdict) != "ok") {
      error_ = verdict ? verdict : "no verdict";
      return Failure::corrupt;
    }
  }
  Statement all(db_, "SELECT key, value FROM preferences");
  if (!all) return FailureOf(sqlite3_extended_errcode(db_));
  int step;
  while ((step = sqlite3_step(all.handle)) == SQLITE_ROW) {
    auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.handle, 0));
    std::string name(key ? key : "", sqlite3_column_bytes(all.handle, 0));
    // Integers stay integers; other types are read as text, so a stored 1.5 becomes the string
    // 1.5.
    if (sqlite3_column_type(all.handle, 1) == SQLITE_INTEGER) {
      values_[name] = static_cast<int64_t>(sqlite3_column_int64(all.handle, 1));
    } else {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all.handle, 1));
      values_[name] = std::string(text ? text : "", sqlite3_column_bytes(all.handle, 1));
    }
  }
  // The loop ends on an error too; only SQLITE_DONE means that the rows were read to the end.
  return step == SQLITE_DONE ? Failure::none : FailureOf(sqlite3_extended_errcode(db_));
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
  // Counts up until no file of that name can be opened: the plain stamp, then -2, then -3, so a
  // damaged file kept earlier is not overwritten.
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

// Nothing is converted: a key that holds an integer gives defaultValue here, just as a missing key
// does.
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
  // Just the key is noted. Flush writes the value held at that time, so several sets of one key
  // cost one write.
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
  // The key is now noted but absent from values_, which WriteChanges takes as a deletion.
  dirty_.emplace(key);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  // Emptying the table covers the earlier changes; later ones are noted anew and written after it.
  dirty_.clear();
  clearAll_ = true;
}

bool PreferenceStore::Flush() {
  if (!pendingChanges()) return true;
  if (access_ != Access::writable && !Reopen()) return false;  // logged when it became so
  if (!WriteChanges()) {
    if (!failureLogged_)
      Log::Error("preference store " + path_ + ": a save failed (" + ErrorOf(db_) +
                 "); the values are kept and written at the next save that succeeds");
    failureLogged_ = true;
    // Comes after the logging, since it would replace the error text read there. It undoes what
    // WriteChanges had done so far.
    Execute("ROLLBACK");
    return false;
  }
  if (failureLogged_) Log::Info("preference store " + path_ + ": saving works again");
  failureLogged_ = false;
  // Forgotten only after the commit; a failed save leaves them for the next Flush.
  dirty_.clear();
  clearAll_ = false;
  return true;
}

// After a read-only opening the saved values are already in memory, so an existing file is
// accepted; with memory only, it is refused.
bool PreferenceStore::Reopen() {
  if (!mayRetry_) return false;
  std::error_code ignored;
  // Writing into a file that appeared meanwhile would overwrite values never read from it.
  if (access_ == Access::memoryOnly && std::filesystem::exists(path_, ignored)) return false;
  if (access_ == Access::memoryOnly) {
    std::string parent = std::filesystem::path(path_).parent_path().string(), error;
    if (!parent.empty()) DataDirectory::Ensure(parent, error);
  }
  if (OpenWritable() != Failure::none) {
    Close();
    return false;
  }
  access_ = Access::writable;
  Log::Info("preference store " + path_ + " can be written again");
  return true;
}

// One transaction holds the changes, so the file gets them all or none; an early return after
// BEGIN leaves it open for Flush to roll back. Emptying comes first: after DeleteAll and then
// SetInt of a to 1, the table is cleared and a is inserted.
bool PreferenceStore::WriteChanges() {
  if (!Execute("BEGIN IMMEDIATE")) return false;
  if (clearAll_ && !Execute("DELETE FROM preferences")) return false;
  Statement put(db_, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
  Statement remove(db_, "DELETE FROM preferences WHERE key = ?1");
  if (!put || !remove) return false;
  for (const std::string& key : dirty_) {
    auto found = values_.find(key);
    sqlite3_stmt* s = found == values_.end() ? remove.handle : put.handle;
    // The previous round may have run this statement, and it must be reset before it can be bound
    // again.
    sqlite3_reset(s);
    // SQLITE_STATIC makes SQLite use the bytes in place; dirty_ and values_ keep them unchanged
    // until the step is done.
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
