// The zorvane-scores program itself: its help, its refusals and the admin command.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the test's own environment.
extern char** environ;

namespace {
// The code stays -1 when the pipes or the spawn fail or a signal ends the child, so no expected
// exit code matches such a run.
struct ProgramRun {
  int code = -1;
  std::string out, err;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  // The loop ends at end of file, which comes only once every copy of the pipe's write end is
  // closed, or on a read error.
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  close(fd);
  return text;
}

// Runs the program with the arguments; its exit code and what it printed. The outputs are small,
// so reading one pipe after the other cannot stall it.
ProgramRun Program(std::vector<std::string> arguments) {
  // The insert comes before the pointers are taken, because it moves the strings they would point
  // into.
  arguments.insert(arguments.begin(), ZORVANE_SCORES_PROGRAM);
  std::vector<char*> argv;
  for (std::string& word : arguments) argv.push_back(word.data());
  argv.push_back(nullptr);
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // The child keeps only the copies on descriptors 1 and 2 to write to; the read ends belong to
  // the parent.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Without these two closes the parent would itself hold the write ends open, and ReadAll would
  // wait forever.
  close(out[1]);
  close(err[1]);
  ProgramRun run;
  run.out = ReadAll(out[0]);
  run.err = ReadAll(err[0]);
  int status = 0;
  // The pid is waited for only if the spawn succeeded, and WEXITSTATUS means something only after
  // a normal exit.
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.code = WEXITSTATUS(status);
  return run;
}

class ScoresProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("scores-program-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ScoresProgram, HelpAndRefusedLines) {
  struct Case {
    std::vector<std::string> arguments;
    int code;
    std::string out, err;  // texts the output must hold
  };
  const Case cases[] = {
      {{"--help"}, 0, "--db postgresql://", ""},
      {{"--help"}, 0, "zorvane-scores admin [store options] COMMAND", ""},
      {{"admin", "--help"}, 0, "mission set RECORD [DAY]", ""},
      {{"--frobnicate"}, 2, "", "unknown option --frobnicate (see --help)"},
      {{"--port", "70000"}, 2, "", "--port needs a whole number up to 65535"},
      {{"--db", "mysql://h/x"}, 2, "", "--db takes a postgresql:// connection string"},
      {{"admin"}, 2, "", "admin needs a command"},
  };
  for (const Case& c : cases) {
    ProgramRun run = Program(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments[0] << ": " << run.err;
    // The expected text may stand anywhere in the output, so other wording around it can change
    // freely.
    EXPECT_NE(run.out.find(c.out), std::string::npos) << c.arguments[0] << ": " << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.arguments[0] << ": " << run.err;
  }
}

TEST_F(ScoresProgram, AdminSetsTheDaysRecordsAndShowsCounts) {
  std::string dir = dir_.string();
  // Each command is a process of its own, so the record counted further down must have reached the
  // data directory.
  ProgramRun set =
      Program({"admin", "--data-dir", dir, "mission", "set", "m;x;1;10;2;3", "2030-01-01"});
  EXPECT_EQ(set.code, 0) << set.err;
  EXPECT_EQ(set.out, "mission from 2030-01-01: m;x;1;10;2;3\n");
  // Only the third field, 9 for 1, and the left-out day differ from the accepted line. A refused
  // record exits with 1, a command line that is not understood with 2.
  ProgramRun refused = Program({"admin", "--data-dir", dir, "mission", "set", "m;x;9;10;2;3"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("refused"), std::string::npos) << refused.err;
  ProgramRun counts = Program({"admin", "--data-dir", dir, "counts"});
  EXPECT_EQ(counts.code, 0) << counts.err;
  // The two built-in records and the one set.
  EXPECT_EQ(counts.out, "players 0\ncountries 0\nracers 0\nday records 3\n");
  ProgramRun unknown = Program({"admin", "--data-dir", dir, "sing"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.err.find("unknown admin command"), std::string::npos) << unknown.err;
}
}  // namespace
