// The executable's rules for what it is given and what it writes: one-line messages for
// mistakes, checked before any window opens, and output only ever into regular files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Lifecycle.h"
#include "engine/app/OutputFile.h"
#include "engine/app/Script.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace {
// A folder of the running test's own under the test temp directory. Process id and test name keep
// parallel runs and other tests apart, so it can be made only while a test is running.
struct TempFolder {
  fs::path path = fs::path(::testing::TempDir()) /
                  ("zorvane-app-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempFolder() {
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
  std::string File(const std::string& name) const { return (path / name).string(); }
  // Every name in the folder, so a stray temporary file shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename());
    // Directory order is unspecified; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

struct Outcome {
  int status = 0;
  std::string out, err;
  bool windowOpened = false;
};

// Runs the application in this process with a window hook that only records being asked.
Outcome RunWith(std::vector<std::string> args, AppHooks hooks = {}) {
  Outcome run;
  // Replaces any makeWindow in the given hooks, so a test that needs its own window must call
  // RunApplication itself.
  hooks.makeWindow = [&run](World&, const CommandLine&, std::string& error) {
    run.windowOpened = true;
    error = "no window in this test";
    return std::unique_ptr<Backend>();
  };
  // Gives --demo a list to look names up in when a test brings none.
  if (hooks.demos.empty()) hooks.demos = {{"spin", "a spinning cube", nullptr}};
  args.insert(args.begin(), "zorvane");
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change from here until the run is over.
  for (std::string& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  run.status = RunApplication(static_cast<int>(argv.size()), argv.data(), hooks);
  run.out = ::testing::internal::GetCapturedStdout();
  run.err = ::testing::internal::GetCapturedStderr();
  // Command line and time are global state, so they are put back for the next test.
  CommandLine::SetCurrent(CommandLine{});
  Time::Reset();
  return run;
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}
}  // namespace

TEST(OutputFile, WritesOnlyRegularFilesAndLeavesNothingElseBehind) {
  TempFolder dir;
  fs::create_directory(dir.File("folder"));
  std::ofstream(dir.File("old.json")) << "old";
  struct Case {
    std::string path;
    bool written;
    // A part of the expected message, left empty where the write should succeed.
    const char* why;
  };
  const Case cases[] = {
      {"/dev/null", false, "/dev/null: it is not a regular file"},
      {dir.File("folder"), false, "folder: it is a folder, not a file"},
      {dir.File("missing/out.json"), false, "missing does not exist"},
      {dir.File("old.json"), true, ""},
      {dir.File("new.json"), true, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(OutputFile::Write(c.path, "{}\n", error), c.written) << c.path;
    if (!c.written) {
      EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
  }
  // Putting a new file in place of the path would turn the device into something else, so its type
  // is checked as well as the refusal.
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device is still a device";
  EXPECT_TRUE(fs::is_directory(dir.File("folder")));
  std::ifstream in(dir.File("old.json"));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "{}\n");
  // Refused writes add nothing, and the two accepted ones leave no temporary name beside them.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"folder", "new.json", "old.json"}));
}

// A link to victim already stands at out.json.tmp. The write to out.json must still succeed and
// victim must keep its text; writing through the link would have changed it.
TEST(OutputFile, APlantedTemporaryLinkIsNotFollowed) {
  TempFolder dir;
  std::ofstream(dir.File("victim")) << "keep";
  fs::create_symlink(dir.File("victim"), dir.File("out.json.tmp"));
  std::string error;
  ASSERT_TRUE(OutputFile::Write(dir.File("out.json"), "new", error)) << error;
  std::ifstream in(dir.File("victim"));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "keep");
}

// Exit status 2 marks a run refused at the start, in contrast to status 1 for a run that fails on
// the way.
TEST(Application, MistakesGetOneLineAndAPointerToHelp) {
  TempFolder dir;
  fs::create_directory(dir.File("folder"));
  // A sparse file one byte over the cap.
  std::ofstream(dir.File("huge.txt")).close();
  fs::resize_file(dir.File("huge.txt"), Script::kMaxBytes + 1);
  std::ofstream(dir.File("bad.txt")) << "0.5 jump\n";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Errors in the options themselves end with the pointer to help, while those about a file give
  // its path and the reason. The last two cases name outputs a run would write later, yet they are
  // refused before it begins.
  const Case cases[] = {
      {{"--bogus"}, "zorvane: unknown option --bogus (try --help)\n"},
      {{"--frames"}, "zorvane: --frames needs a value (try --help)\n"},
      {{"--seed", "-3"}, "zorvane: the seed must be non-negative, not -3 (try --help)\n"},
      {{"--window=9000x100"},
       "zorvane: --window needs WIDTHxHEIGHT, each from 1 to 8192, not '9000x100' (try --help)\n"},
      {{"--headless=yes"}, "zorvane: --headless takes no value (try --help)\n"},
      {{"--demo", "nope"}, "zorvane: unknown demo 'nope' (try --help)\n"},
      {{"--script", dir.File("none.txt")},
       "zorvane: cannot read script " + dir.File("none.txt") + ": No such file or directory\n"},
      {{"--script", dir.File("folder")},
       "zorvane: script " + dir.File("folder") + " is a folder, not a file\n"},
      {{"--script", dir.File("huge.txt")},
       "zorvane: script " + dir.File("huge.txt") + " is larger than 16 MB\n"},
      {{"--script", dir.File("bad.txt")},
       "zorvane: script " + dir.File("bad.txt") + ": line 1: unknown command 'jump'\n"},
      {{"--state-out", "/dev/null"},
       "zorvane: --state-out: cannot write /dev/null: it is not a regular file\n"},
      {{"--screenshot", dir.File("folder")},
       "zorvane: --screenshot: cannot write " + dir.File("folder") +
           ": it is a folder, not a file\n"},
  };
  for (const Case& c : cases) {
    Outcome run = RunWith(c.args);
    EXPECT_EQ(run.status, 2) << c.args[0];
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(Lines(run.err), 1);
    EXPECT_FALSE(run.windowOpened) << "refused before a window opens: " << c.args[0];
  }
}

TEST(Application, HelpListsTheDemos) {
  AppHooks hooks;
  hooks.demos = {{"spin", "a spinning cube", nullptr}, {"rain", "falling drops", nullptr}};
  Outcome run = RunWith({"--help"}, hooks);
  EXPECT_EQ(run.status, 0);
  // Help goes to standard output, and the first demo must follow the heading directly.
  EXPECT_NE(run.out.find("demos (--demo NAME):\n  spin "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("falling drops\n"), std::string::npos);
}

namespace {
// Takes the folder away under the run, as another program might.
class RemoveFolder : public Component {
 public:
  // Static because the boot hook adds the component by type and passes no arguments; it must be
  // set before the run starts.
  static inline std::string folder;
  void Update() override {
    // The dump due at 0.2 s comes after this frame and finds its folder gone.
    if (Time::frameCount == 3) fs::remove_all(folder);
  }
};
}  // namespace

// The folder exists when the run starts, so the failure comes up only at the late dump. The run
// still goes on to write its state file, but ends with status 1.
TEST(Application, AFileThatCannotBeWrittenDuringTheRunFailsTheRun) {
  TempFolder dir;
  fs::create_directory(dir.File("gone"));
  RemoveFolder::folder = dir.File("gone");
  std::ofstream(dir.File("script.txt")) << "0.01 dump " << dir.File("first.json") << "\n"
                                        << "0.2 dump " << dir.File("gone/late.json") << "\n";
  AppHooks hooks;
  hooks.boot = [](World& world, const CommandLine&, std::string&) {
    GameObject::Create("Remover")->AddComponent<RemoveFolder>();
    return true;
  };
  Outcome run = RunWith({"--headless", "--frames", "30", "--script", dir.File("script.txt"),
                         "--state-out", dir.File("state.json")},
                        hooks);
  EXPECT_EQ(run.status, 1) << "a failed dump is a failed run";
  EXPECT_NE(run.err.find("dump " + dir.File("gone/late.json")), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(dir.File("first.json")));
  EXPECT_TRUE(fs::exists(dir.File("state.json"))) << "the rest is still written";

  // A screenshot in a run that draws nothing fails the same way.
  std::ofstream(dir.File("shot.txt")) << "0.01 screenshot " << dir.File("shot.png") << "\n";
  // This run gets no boot hook, so RemoveFolder plays no part in it.
  run = RunWith({"--headless", "--frames", "5", "--script", dir.File("shot.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists(dir.File("shot.png")));
  // The folder gone is absent from the list because the first run removed it.
  EXPECT_EQ(dir.Names(),
            (std::vector<std::string>{"first.json", "script.txt", "shot.txt", "state.json"}))
      << "no temporary file is left behind";
}

namespace {
// A window that is minimised at its third look for events and restored at its eighth.
class MinimisedWindow : public Backend {
 public:
  // Borrowed from the test, which must keep the string alive for the whole run.
  std::string* trace;
  explicit MinimisedWindow(std::string* t) : trace(t) {}
  bool PumpEvents() override {
    // Hiding and showing depend on the number of looks, not on real time, which makes the trace
    // repeatable.
    ++pumps_;
    if (pumps_ == 3) Lifecycle::Report(LifecycleEvent::Hidden);
    if (pumps_ == 8) Lifecycle::Report(LifecycleEvent::Shown);
    return true;
  }
  float NextFrameSeconds() override { return 1.0f / 60; }
  void Present() override { *trace += 'P'; }
  void Idle() override { *trace += 'i'; }
  Vector2 ScreenSize() const override { return {480, 800}; }

 private:
  int pumps_ = 0;
};
}  // namespace

TEST(Application, NothingIsRunOrDrawnWhileTheWindowIsHidden) {
  std::string trace;
  bool paused = false, silenced = false;
  // These two hooks are static and refer to locals, so they must be cleared before the test
  // returns.
  Lifecycle::onPause = [&] { paused = true; };
  Lifecycle::onHiddenChanged = [&](bool hidden) { silenced = hidden; };
  AppHooks hooks;
  hooks.makeWindow = [&trace](World&, const CommandLine&, std::string&) {
    return std::unique_ptr<Backend>(new MinimisedWindow(&trace));
  };
  // Built by hand and not through RunWith, which would put its own makeWindow in place of this
  // one.
  std::vector<std::string> args = {"zorvane", "--frames", "6"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  EXPECT_EQ(RunApplication(static_cast<int>(argv.size()), argv.data(), hooks), 0);
  // Looks 1 and 2 draw, looks 3 to 7 idle, and looks 8 to 11 draw again. Idle turns do not count
  // towards --frames 6, so there are six P.
  EXPECT_EQ(trace, "PPiiiiiPPPP");
  EXPECT_TRUE(paused);
  EXPECT_FALSE(silenced) << "heard again once shown";
  EXPECT_EQ(Time::frameCount, 6);
  Lifecycle::onPause = nullptr;
  Lifecycle::onHiddenChanged = nullptr;
  Lifecycle::Reset();
  Time::Reset();
}
