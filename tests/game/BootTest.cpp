// The executable's headless run: the snapshot after 60 s shows the score and the game speed that
// the speed ramp and the distance formula give for the time played.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/io/PreferenceStore.h"
#include "game/Boot.h"
#include "state/Modules.h"
#include "state/SaveLoadData.h"
#include "tests/support/KeepWayClear.h"
#include "tests/support/TempDir.h"

namespace {
// The whole executable for a while, with more options; with openRoad no barrier ends the run
// meanwhile. The player taps the menu to play as soon as it is up (the pool takes a moment to
// build first); a returning player's run (the first launch's run would be the tutorial).
nlohmann::json RunHeadless(double seconds, bool openRoad = false,
                           std::vector<std::string> more = {}) {
  TempDir dir;
  std::string out = dir.File("state.json"), data = dir.File("data"), script = dir.File("tap.txt");
  std::ofstream(script) << "2.5 tap 240 400\n";
  std::filesystem::create_directories(data);
  PreferenceStore::OpenShared(PreferenceStore::DefaultPath(data));
  // Checked with the device's key, as the game's own saves are.
  SaveLoadData::khoaBiMat = SaveLoadData::KeyOfDevice(Device::UniqueIdentifier());
  Modules::gameGuide = "NO";
  Modules::SaveGameGuide();
  std::string secondsText = std::to_string(seconds);
  std::vector<std::string> args = {"zorvane", "--headless",  "--seconds", secondsText,  "--script",
                                   script,    "--state-out", out,         "--data-dir", data};
  args.insert(args.end(), more.begin(), more.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  AppHooks hooks;
  hooks.boot = [openRoad](World& world, const CommandLine& options, std::string& error) {
    if (openRoad) world.AddSystem<KeepWayClear>();
    return BootGame(world, options, error);
  };
  EXPECT_EQ(RunApplication(static_cast<int>(argv.size()), argv.data(), hooks), 0);
  std::ifstream in(out);
  nlohmann::json snapshot = nlohmann::json::parse(in, nullptr, false);
  return snapshot;
}
}  // namespace

TEST(HeadlessRun, ScoreAndSpeedFollowTheRampAndTheDistanceFormula) {
  nlohmann::json s = RunHeadless(60, true);
  ASSERT_FALSE(s.is_discarded());
  const nlohmann::json& track = s["track"];
  const nlohmann::json& modules = s["modules"];
  ASSERT_TRUE(track["present"].get<bool>());
  ASSERT_EQ(modules["gameGuide"], "NO") << "a returning player's run";
  double start = track["runStartedAt"].get<double>();
  ASSERT_GT(start, 0);  // the pool was built first, one segment per physics step
  double end = s["time"]["time"].get<double>();
  double period = track["timeChangeSpeed"].get<double>();
  double step = track["stepSpeedMove"].get<double>();
  double unitsPerSecond = track["numEditSpeed"].get<double>() * track["pointBySpeed"].get<double>();

  // The ramp keeps the period from the track's reset on the menu; it steps only in play.
  double reset = s["mainPage"]["resetAt"].get<double>();
  ASSERT_LE(reset, start);
  double firstTick = reset + std::ceil((start - reset) / period) * period;
  int ticks = end < firstTick ? 0 : 1 + static_cast<int>(std::floor((end - firstTick) / period));
  double expectedScore = 0;
  for (int i = 0; i <= ticks; ++i) {
    double from = i == 0 ? start : firstTick + (i - 1) * period;
    double to = std::min(end, firstTick + i * period);
    expectedScore += unitsPerSecond * (0.78 + i * step) * (to - from);
  }
  EXPECT_NEAR(modules["speedGame"].get<double>(), 0.78 + ticks * step, 1e-5);
  // Within a frame of movement either way.
  EXPECT_NEAR(modules["scorePlayer"].get<double>(), expectedScore, unitsPerSecond * 0.8 * 2 / 60);
  EXPECT_EQ(modules["statusGame"].get<int>(), 2);

  int rounded = static_cast<int>(std::lrint(modules["scorePlayer"].get<double>()));
  std::string digits = std::to_string(rounded);
  EXPECT_EQ(track["textScorePlay"].get<std::string>(),
            std::string(7 - digits.size(), '0') + digits);
  EXPECT_EQ(track["listShowTerrain"].size(), 4u);
  EXPECT_EQ(track["runFront"].get<int>(), 1);
  EXPECT_EQ(modules["KTCScenes"], nlohmann::json({480, 800}));
  // A first launch: the saved progress starts from its load defaults, and the launch is counted.
  // Keys and head starts taken on the track come on top of the defaults.
  EXPECT_GE(modules["totalKey"].get<int>(), 0);
  EXPECT_GE(modules["totalHeadStart"].get<int>(), 3);
  EXPECT_LE(modules["totalHeadStart"].get<int>(), modules["maxHeadstart"].get<int>());
  EXPECT_EQ(s["saved"]["integers"]["SaveTotalUseGame"].get<int>(), 1);
  EXPECT_EQ(s["saved"]["store"]["access"].get<std::string>(), "writable");
}

TEST(HeadlessRun, SnapshotListsTheBarriersOfTheLaidSegments) {
  nlohmann::json s = RunHeadless(120, false, {"--seed", "17"});
  ASSERT_FALSE(s.is_discarded());
  const nlohmann::json& shown = s["track"]["listShowTerrain"];
  ASSERT_EQ(shown.size(), 4u);
  int barriers = 0;
  for (const nlohmann::json& segment : shown) {
    SCOPED_TRACE(segment["code"].get<std::string>());
    float z = segment["z"].get<float>();
    for (const nlohmann::json& b : segment["barriers"]) {
      ++barriers;
      EXPECT_FALSE(b["kind"].get<std::string>().empty());
      int lane = b["lane"].get<int>();
      EXPECT_GE(lane, -1);
      EXPECT_LE(lane, 1);
      EXPECT_GT(b["length"].get<float>(), 0);
      // A standing barrier stays on its segment; a moving one may have driven ahead of it.
      if (!b["moving"].get<bool>()) {
        EXPECT_LT(std::abs(b["z"].get<float>() - z), 40);
      }
    }
  }
  // Two minutes in, the run is past the plain start: the segments ahead carry barriers.
  EXPECT_GT(barriers, 0);
}

// The game times its own frames, phase by phase.
TEST(HeadlessRun, TheStatsTimeEveryPhaseOfTheFrames) {
  nlohmann::json s = RunHeadless(3);
  ASSERT_FALSE(s.is_discarded());
  const nlohmann::json& stats = s["stats"];
  EXPECT_NEAR(stats["frames"].get<int>(), 180, 1) << "1/60 s frames for 3 s";
  for (const char* phase : {"physics", "updates", "animation", "ui", "renderSubmit", "gpuWait"}) {
    const nlohmann::json& t = stats["phaseMicroseconds"][phase];
    EXPECT_LE(t["p50"].get<float>(), t["p99"].get<float>()) << phase;
    EXPECT_LE(t["p99"].get<float>(), t["max"].get<float>()) << phase;
  }
  for (const char* busy : {"physics", "updates", "ui"})
    EXPECT_GT(stats["phaseMicroseconds"][busy]["p50"].get<float>(), 0) << busy;
  EXPECT_GE(stats["frameMicroseconds"]["p50"].get<float>(),
            stats["phaseMicroseconds"]["updates"]["p50"].get<float>());
  EXPECT_EQ(stats["drawCalls"], 0) << "nothing is drawn headless";
  EXPECT_EQ(stats["runsPlayed"], 0);
  EXPECT_TRUE(stats["runEndCounts"].empty());
}

TEST(HeadlessRun, BrokenTrackContentStopsStartUpNamingTheCode) {
  TrackContent content = GameTrackContent();
  content.themes[2].codes[5] = "D77";
  AppHooks hooks;
  hooks.boot = [&](World& world, const CommandLine& options, std::string& error) {
    return BootGameWith(content, world, options, error);
  };
  std::vector<std::string> args = {"zorvane", "--headless", "--frames", "5"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStderr();
  int code = RunApplication(static_cast<int>(argv.size()), argv.data(), hooks);
  std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(printed.find("the code \"D77\" names no segment template"), std::string::npos)
      << printed;
}

// Runs end on the barriers by themselves: each end is settled once, the first with the first
// bonus, and the saved keys hold what the registry settled.
TEST(HeadlessRun, CrashesEndRunsThatAreSettledOnceAndSaved) {
  nlohmann::json s = RunHeadless(14);
  ASSERT_FALSE(s.is_discarded());
  const nlohmann::json& run = s["run"];
  const nlohmann::json& keys = s["saved"]["keys"];
  int runs = run["runsPlayed"].get<int>();
  ASSERT_GE(runs, 1) << "the track lays barriers the runner does not avoid";
  ASSERT_EQ(run["listEndCauses"].size(), static_cast<size_t>(runs));
  for (const nlohmann::json& cause : run["listEndCauses"]) {
    EXPECT_NE(cause, "leftPlayArea");
    EXPECT_NE(cause, "unknown");
  }
  int counted = 0;
  for (const auto& [cause, count] : s["stats"]["runEndCounts"].items()) {
    EXPECT_EQ(std::count(run["listEndCauses"].begin(), run["listEndCauses"].end(), cause),
              count.get<int>())
        << cause;
    counted += count.get<int>();
  }
  EXPECT_EQ(counted, runs) << "every run's end is counted by its cause";
  int coins = run["totalCoin"].get<int>();
  EXPECT_GE(coins, 5000) << "the first run's end pays the first bonus";
  EXPECT_EQ(keys["SaveCoin"]["value"], std::to_string(coins));
  EXPECT_TRUE(keys["SaveCoin"]["checks"].get<bool>());
  EXPECT_EQ(keys["SaveBonusWinFirst"]["value"], "1;0;0") << "paid once";
  std::string best = keys["SaveScore"]["value"].get<std::string>();
  if (!best.empty()) {
    EXPECT_EQ(best, std::to_string(std::lrint(run["totalScore"].get<double>())));
  }
  // Adverts asked: the start's return to the menu, then for every run its settlement and the
  // return that starts the next one (not yet made while the last run is settled and waiting).
  int asked = 1 + 2 * runs - (run["settled"].get<bool>() ? 1 : 0);
  EXPECT_EQ(run["ads"]["interstitials"].get<int>(), asked);
}
