#pragma once
// The key-value preference store: text and integer values under text keys, kept in an SQLite
// file. Writes are held in memory until Flush, which commits them in one transaction that is on
// disk when Flush returns (WAL, synchronous FULL). Only a file SQLite finds corrupt (or not a
// database) is moved aside, with a warning, for a fresh one; a healthy file that cannot be
// written is read and its values used, and a store that cannot be opened at all keeps the values
// in memory. Each of these is logged once, naming the file. Used from the game thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

class PreferenceStore {
 public:
  // What the store can do with its file.
  enum class Access {
    writable,
    readOnly,    // the file was read; changes stay in memory until it can be written again
    memoryOnly,  // no file could be read; changes stay in memory
  };

  // Opens (or creates) the store at path; ":memory:" keeps it in memory only.
  explicit PreferenceStore(std::string path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The game's store in the data directory, opened on first use.
  static PreferenceStore& Shared();
  // Replaces the game's store (tests point it at a temporary file or ":memory:").
  static void OpenShared(std::string path);
  // The store's file in a directory (created if needed); empty: the data directory.
  static std::string DefaultPath(const std::string& directory = {});

  // A key that holds the other kind of value, or none, reads as the default.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const;
  bool HasKey(std::string_view key) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int64_t value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes every change since the last flush; false when the disk refuses them: the changes are
  // kept and written by a later flush that succeeds (the first failure in a row is logged).
  bool Flush();

  const std::string& path() const { return path_; }
  bool pendingChanges() const { return clearAll_ || !dirty_.empty(); }
  size_t size() const { return values_.size(); }
  Access access() const { return access_; }

 private:
  using Value = std::variant<std::string, int64_t>;
  // Why an open or load failed, from SQLite's error code.
  enum class Failure { none, corrupt, busy, readOnly, cannotOpen };
  Failure OpenWritable();
  Failure OpenReadOnly();
  Failure Load();
  Failure FailureOf(int code) const;
  void OpenExisting();
  void Close();
  void MoveAside();
  bool Execute(const char* sql);
  bool Reopen();
  bool WriteChanges();
  void UseMemory(const std::string& why, bool retry);

  std::string path_;
  sqlite3* db_ = nullptr;
  Access access_ = Access::writable;
  // True when the file's content is known to match values_, so writing to it later is safe.
  bool mayRetry_ = false;
  bool failureLogged_ = false;
  mutable std::string error_;  // the last open or load failure, for the log
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  bool clearAll_ = false;
};
