/*
 * Checks a key-value store kept in an SQLite file: round trips, flushing, deletion, a killed
 * writer, and files that are damaged, locked or not writable. Tests write through one store object
 * and read through another on the same path, so the values must have come from the disk. Where a
 * second process is needed, they start the helper program STORE_FLUSH_CHILD and follow it through
 * pipes. LogRecorder counts what the store reports.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/app/CommandLine.h"
#include "engine/io/PreferenceStore.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

// POSIX leaves the declaration of this variable to the program; passing it to posix_spawn gives
// the child the same environment.
extern char** environ;

namespace {
std::string ReadFile(const std::string& path) {
  // Binary mode keeps the bytes exact for comparing damaged files. A file that cannot be opened
  // reads as "".
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Starts the helper process with its standard output on a pipe.
pid_t SpawnChild(std::vector<std::string> args, int& readEnd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // The program path becomes argv[0]. It must go in before the pointers are taken, because an
  // insertion may move the strings.
  args.insert(args.begin(), STORE_FLUSH_CHILD);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, STORE_FLUSH_CHILD, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write end, or reading would never reach end of file after the child
  // exits. The read end passes to the caller, who closes it.
  close(fds[1]);
  readEnd = fds[0];
  return pid;
}

// The "watch" helper: a store opened in another process (without root's rights, so that file
// modes apply), saving before and after the test changes the files.
class Watch {
 public:
  // One pipe carries "go" to the helper and the other brings its lines back, while its error
  // output goes to logFile. If a pipe or the start fails, Line() returns "" and the test's
  // comparisons fail.
  explicit Watch(const std::string& path, const std::string& logFile) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child must not keep the parent's ends: holding the write end of its own input, it would
    // never see that input end.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {STORE_FLUSH_CHILD, "watch", path};
    // Root is not bound by file modes, so with root's rights the read-only cases would not be
    // read-only.
    if (geteuid() == 0) args.push_back("nobody");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, STORE_FLUSH_CHILD, &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  ~Watch() {
    // Closing the pipes before the wait gives a helper that still reads its input an end of file,
    // so waitpid does not block on it.
    close(toChild_);
    close(fromChild_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  // Blocks until the helper has written a full line, which also keeps the test in step with it.
  // Reading single bytes leaves later lines in the pipe; at end of file it returns what it has,
  // perhaps "".
  std::string Line() {
    std::string line;
    char c;
    while (read(fromChild_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  void Go() {
    if (write(toChild_, "go\n", 3) != 3) ADD_FAILURE() << "the helper is gone";
  }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1, fromChild_ = -1;
};

std::vector<std::string> StoreFiles(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path))
    names.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so the names are sorted to make lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TEST(PreferenceStore, TextAndIntegersRoundTripThroughTheFile) {
  TempDir dir;
  // The quoted key would break a statement built by joining strings. The explicit lengths 7 and 12
  // keep the embedded zero bytes; without them the key would end at "nul".
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"SaveCoin", "120"},
      {"Empty", ""},
      {"Name", "Zoë 名前 العربية 🏃"},
      {"Quote'); DROP TABLE preferences;--", "it's \"quoted\"; a,b/c."},
      {std::string("nul\0key", 7), std::string("before\0after", 12)},
  };
  const std::vector<std::pair<std::string, int64_t>> ints = {
      {"Zero", 0},
      {"Minus", -1},
      {"Max", std::numeric_limits<int64_t>::max()},
      {"Min", std::numeric_limits<int64_t>::min()}};
  {
    // The inner scope destroys this store, so the next one can know the values only from the file.
    PreferenceStore store(dir.File("p.db"));
    for (const auto& [k, v] : texts) store.SetString(k, v);
    for (const auto& [k, v] : ints) store.SetInt(k, v);
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore store(dir.File("p.db"));
  for (const auto& [k, v] : texts) {
    EXPECT_TRUE(store.HasKey(k)) << k;
    EXPECT_EQ(store.GetString(k, "default"), v) << k;
  }
  for (const auto& [k, v] : ints) EXPECT_EQ(store.GetInt(k, 7), v) << k;
  EXPECT_EQ(store.GetString("Absent", "fallback"), "fallback");
  EXPECT_EQ(store.GetInt("Absent", 42), 42);
  // A value of the other kind reads as the default.
  EXPECT_EQ(store.GetInt("SaveCoin", -5), -5);
  // "Zero" exists as the integer 0, so getting "x" shows that a value of the other kind is not
  // converted to "0".
  EXPECT_EQ(store.GetString("Zero", "x"), "x");
}

TEST(PreferenceStore, ChangesReachTheFileOnlyWhenFlushed) {
  TempDir dir;
  PreferenceStore writer(dir.File("p.db"));
  writer.SetString("a", "1");
  ASSERT_TRUE(writer.Flush());
  writer.SetString("a", "2");
  writer.SetInt("b", 3);
  EXPECT_EQ(writer.GetString("a"), "2");  // visible at once to the writer
  // A second store on the same path sees what was last flushed: "a" is still "1" and "b" is
  // absent, although the writer already has both changes.
  EXPECT_EQ(PreferenceStore(dir.File("p.db")).GetString("a"), "1");
  EXPECT_FALSE(PreferenceStore(dir.File("p.db")).HasKey("b"));
  ASSERT_TRUE(writer.Flush());
  EXPECT_FALSE(writer.pendingChanges());
  PreferenceStore reader(dir.File("p.db"));
  EXPECT_EQ(reader.GetString("a"), "2");
  EXPECT_EQ(reader.GetInt("b"), 3);
}

TEST(PreferenceStore, AValueWrittenByAnotherProcessIsReadBack) {
  TempDir dir;
  int out = -1;
  pid_t pid = SpawnChild({"set", dir.File("p.db"), "SaveName", "Läufer;42"}, out);
  ASSERT_GT(pid, 0);
  close(out);
  int status = 0;
  // The helper must have ended with status 0 before the file is read, or the read could come ahead
  // of its flush.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(PreferenceStore(dir.File("p.db")).GetString("SaveName"), "Läufer;42");
}

TEST(PreferenceStore, DeleteOneKeyAndDeleteAll) {
  TempDir dir;
  {
    PreferenceStore store(dir.File("p.db"));
    store.SetString("SaveCoin", "120");
    store.SetString("SaveCoinmh", "x7");
    store.SetInt("GetKey", 4);
    // Flushing first puts the key into the file, so the deletion must remove a stored row and not
    // merely drop a pending change.
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("SaveCoinmh");
    ASSERT_TRUE(store.Flush());
  }
  {
    PreferenceStore store(dir.File("p.db"));
    EXPECT_FALSE(store.HasKey("SaveCoinmh"));
    EXPECT_EQ(store.GetString("SaveCoin"), "120");
    EXPECT_EQ(store.GetInt("GetKey"), 4);
    // The delete-all and the write below are both pending at the flush and must take effect in
    // this order; the reverse would erase SaveVersionCode.
    store.DeleteAll();
    store.SetInt("SaveVersionCode", 9);  // a write after the delete-all survives it
    EXPECT_EQ(store.size(), 1u);
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore store(dir.File("p.db"));
  EXPECT_EQ(store.size(), 1u);
  EXPECT_FALSE(store.HasKey("SaveCoin"));
  EXPECT_EQ(store.GetInt("SaveVersionCode"), 9);
}

TEST(PreferenceStore, KillDuringThousandFlushesLosesNoFlushedSave) {
  TempDir dir;
  const std::string path = dir.File("p.db");
  int out = -1;
  pid_t pid = SpawnChild({"flush-loop", path, "1000"}, out);
  ASSERT_GT(pid, 0);
  std::string seen;
  char buffer[256];
  auto lines = [&] { return std::count(seen.begin(), seen.end(), '\n'); };
  // Waiting for 250 of the 1000 lines puts the kill in the middle of the flushing, with much work
  // still to come.
  while (lines() < 250) {
    ssize_t n = read(out, buffer, sizeof buffer);
    ASSERT_GT(n, 0) << "the helper stopped early";
    seen.append(buffer, n);
  }
  kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the helper finished before it was killed";
  // Lines printed before the kill may still be in the pipe, and the last confirmed number is among
  // them, so it is read to the end.
  for (ssize_t n; (n = read(out, buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
  close(out);
  seen.erase(seen.find_last_of('\n') + 1);  // a half-written last line was never confirmed
  // The text now ends in a newline, so the search starts before it. For "248\n249\n" it starts at
  // index 6, finds the newline at 3 and parses "249". With a single line nothing is found, and
  // npos + 1 wraps to 0.
  int lastConfirmed = std::stoi(seen.substr(seen.find_last_of('\n', seen.size() - 2) + 1));

  LogRecorder log;
  PreferenceStore store(path);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "the file was damaged";
  int64_t counter = store.GetInt("counter", -1);
  // The file may be ahead of the last printed number, since the kill can fall between a flush and
  // its line. Being behind would mean a lost save.
  EXPECT_GE(counter, lastConfirmed);
  EXPECT_LT(counter, 1000);
  // Both texts follow from the counter, so a mismatch would mean that only part of a flush
  // arrived. For 260 the pad is 300 + 10 letters "a", as 260 % 26 is 0.
  EXPECT_EQ(store.GetString("mirror"), std::to_string(counter));
  EXPECT_EQ(store.GetString("pad"),
            std::string(300 + counter % 50, static_cast<char>('a' + counter % 26)));
  // The file takes new saves after the crash.
  store.SetInt("counter", 5000);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(PreferenceStore(path).GetInt("counter"), 5000);
}

TEST(PreferenceStore, ADamagedFileIsMovedAsideAndDefaultsAreUsed) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  const std::vector<Case> cases = {
      {"not a database",
       [](const std::string& path) { WriteFile(path, "this is no database, just text\n"); }},
      {"overwritten pages",
       [](const std::string& path) {
         std::string bytes = ReadFile(path);
         // An SQLite file starts with a 100-byte header. Beginning at byte 100 leaves it intact,
         // so the file still looks like a database and the damage lies in its pages.
         for (size_t i = 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5 ^ i);
         WriteFile(path, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("p.db");
    {
      PreferenceStore store(path);
      // 200 values of 100 bytes make the file span several pages, which gives the damage something
      // to hit.
      for (int i = 0; i < 200; ++i)
        store.SetString("key" + std::to_string(i), std::string(100, 'v'));
      ASSERT_TRUE(store.Flush());
    }
    // A leftover write-ahead log could restore good pages on opening and hide the damage. If the
    // files do not exist, the failed removal does not matter.
    std::remove((path + "-wal").c_str());
    std::remove((path + "-shm").c_str());
    c.damage(path);
    const std::string damaged = ReadFile(path);

    LogRecorder log;
    PreferenceStore store(path);
    EXPECT_GE(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(store.GetString("key1", "default"), "default");
    std::vector<std::string> files = StoreFiles(dir);
    // The test matches only the start of the name, because what follows "damaged-" is not fixed;
    // rfind from position 0 is a prefix check.
    auto aside = std::find_if(files.begin(), files.end(), [](const std::string& f) {
      return f.rfind("p.db.damaged-", 0) == 0;
    });
    ASSERT_NE(aside, files.end());
    EXPECT_EQ(ReadFile(dir.File(*aside)), damaged) << "the damaged file is kept as it was";
    // The original path must be free for a new database that takes saves normally.
    store.SetString("fresh", "yes");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(path).GetString("fresh"), "yes");
  }
}

TEST(PreferenceStore, AFileHeldByAnotherProcessIsLeftInPlace) {
  TempDir dir;
  const std::string path = dir.File("p.db");
  {
    PreferenceStore store(path);
    store.SetString("SaveCoin", "120");
    ASSERT_TRUE(store.Flush());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // SQLite locks apply between connections even inside one process, so this second connection is
  // enough to shut the store out of a healthy file.
  ASSERT_EQ(sqlite3_exec(
                other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM preferences",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    LogRecorder log;
    PreferenceStore blocked(path);
    // A locked file gives one error and default values. Treating it as damaged would move a good
    // save out of the way.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(blocked.GetString("SaveCoin", "default"), "default");
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  // In exclusive locking mode COMMIT alone keeps the lock; closing the connection releases it for
  // the last check.
  sqlite3_close(other);
  for (const std::string& name : StoreFiles(dir))
    EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
  EXPECT_EQ(PreferenceStore(path).GetString("SaveCoin"), "120");
}

TEST(PreferenceStore, TheGamesStoreLivesInTheDataDirectory) {
  TempDir dir;
  CommandLine options;
  // Neither directory exists yet, and asking for the default path must create both.
  options.dataDir = dir.File("given/nested");
  CommandLine::SetCurrent(options);
  EXPECT_EQ(PreferenceStore::DefaultPath(), dir.File("given/nested/preferences.db"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("given/nested")));

  // With an empty command line no data directory is given, so the environment decides the path.
  CommandLine::SetCurrent(CommandLine{});
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // The values are copied because setenv may invalidate the pointers that getenv returned.
  std::string saved = oldXdg ? oldXdg : "",
              savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", dir.File("xdg").c_str(), 1);
  EXPECT_EQ(PreferenceStore::DefaultPath(), dir.File("xdg/zorvane/preferences.db"));
  // The XDG rules have relative paths ignored, so the path falls back to .local/share under HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", dir.File("home").c_str(), 1);
  EXPECT_EQ(PreferenceStore::DefaultPath(), dir.File("home/.local/share/zorvane/preferences.db"));
  // A variable that was unset before is unset again, since set to "" is a different state.
  if (oldXdg)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  setenv("HOME", savedHome.c_str(), 1);
}

// A healthy file that merely cannot be written keeps its values; a store that cannot be made
// keeps the values in memory; each is said once, and a save after the cause is gone writes.
TEST(PreferenceStore, AStoreThatCannotBeWrittenKeepsItsValuesAndWritesOnceItCan) {
  struct Case {
    const char* name;
    bool withFile;
    mode_t fileMode, dirMode;
    std::string opened;  // access and "SaveCoin" as the helper reports them
  };
  // The expected text is the access, a space and the value, so "memoryOnly " ends in a space
  // because no file supplied SaveCoin. The file mode 0 in that case is not used.
  const std::vector<Case> cases = {
      {"read-only file", true, 0444, 0777, "readOnly 120"},
      {"read-only file in a read-only directory", true, 0444, 0555, "readOnly 120"},
      {"directory that cannot be written", false, 0, 0555, "memoryOnly "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir top;
    const std::string dir = top.File("data"), path = dir + "/p.db";
    std::filesystem::create_directory(dir);
    if (c.withFile) {
      PreferenceStore store(path);
      store.SetString("SaveCoin", "120");
      ASSERT_TRUE(store.Flush());
    }
    // The helper may run as another user and must be able to enter the top directory.
    chmod(top.path.c_str(), 0755);
    if (c.withFile) chmod(path.c_str(), c.fileMode);
    chmod(dir.c_str(), c.dirMode);

    // The log lies outside the data directory, so it can be written and does not appear among the
    // store's files.
    Watch watch(path, top.File("log"));
    EXPECT_EQ(watch.Line(), c.opened);
    EXPECT_EQ(watch.Line(), "0") << "the save cannot reach the disk";
    EXPECT_EQ(watch.Line(), "0");
    std::string log = ReadFile(top.File("log"));
    // The opening and both failed saves together may produce just one line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(path), std::string::npos) << "the line names the file";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      files.push_back(entry.path().filename());
    for (const std::string& name : files)
      EXPECT_EQ(name.find("damaged"), std::string::npos) << "a healthy file is never moved aside";

    chmod(dir.c_str(), 0777);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      chmod(entry.path().c_str(), 0666);  // the journal files take the file's mode
    // The helper waits for this before saving again, so the modes must be changed first.
    watch.Go();
    EXPECT_EQ(watch.Line(), "1") << "the next save writes what was kept";
    PreferenceStore reread(path);
    // The file held 120 or did not exist. 122 shows that the changes made while saving was
    // impossible were kept in memory and written later.
    EXPECT_EQ(reread.GetString("SaveCoin"), "122");
    EXPECT_EQ(reread.GetString("SaveKey"), "7");
  }
}

TEST(PreferenceStore, ADirectoryWhereTheFileShouldBeIsRefusedAndLeftAlone) {
  TempDir dir;
  const std::string path = dir.File("p.db");
  std::filesystem::create_directory(path);
  // With content inside, a plain removal of p.db would fail, and a recursive one would be noticed
  // by the last check.
  std::filesystem::create_directory(path + "/inside");
  LogRecorder log;
  {
    PreferenceStore store(path);
    EXPECT_EQ(store.access(), PreferenceStore::Access::memoryOnly);
    store.SetString("SaveCoin", "5");
    EXPECT_EQ(store.GetString("SaveCoin"), "5") << "the game plays on from memory";
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
  }
  // One line covers the refused opening and both failed flushes.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find(path), std::string::npos);
  // A name such as "p.db.damaged-" in the list would mean that the directory had been moved aside.
  EXPECT_EQ(StoreFiles(dir), std::vector<std::string>{"p.db"});
  EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
}
