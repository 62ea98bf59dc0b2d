#pragma once
// The key-value preference store: text and integer values under text keys, kept in an SQLite
// file. Writes are held in memory until Flush, which commits them in one transaction that is on
// disk when Flush returns (WAL, synchronous FULL). A damaged file is moved aside with a warning
// and the store starts empty, so a bad file costs the saved values but never the game.
// Used from the game thread only.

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
  // Opens (or creates) the store at path; ":memory:" keeps it in memory only.
  explicit PreferenceStore(std::string path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The game's store in the data directory, opened on first use.
  static PreferenceStore& Shared();
  // Replaces the game's store (tests point it at a temporary file or ":memory:").
  static void OpenShared(std::string path);
  static std::string DefaultPath();

  // A key that holds the other kind of value, or none, reads as the default.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const;
  bool HasKey(std::string_view key) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int64_t value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes every change since the last flush; false (logged, changes kept for the next flush)
  // when the disk refuses them.
  bool Flush();

  const std::string& path() const { return path_; }
  bool pendingChanges() const { return clearAll_ || !dirty_.empty(); }
  size_t size() const { return values_.size(); }

 private:
  using Value = std::variant<std::string, int64_t>;
  bool Open();
  bool Load();
  void Close();
  void MoveAside();
  bool Execute(const char* sql);
  bool WriteChanges();

  std::string path_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  bool clearAll_ = false;
};
