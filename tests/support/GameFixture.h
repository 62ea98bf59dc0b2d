#pragma once
// Boots the real game headless into a world of the fixture's own and steps it frame by frame,
// with swipes played through the same script path as the command line's `T swipe DIR` lines.
// The shared state is fresh when the fixture starts (see SharedState.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Script.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "tests/support/TempDir.h"

class HeroController;

// The options of a headless run: no window, no audio device.
CommandLine Headless();

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Boots, with the saved progress in the fixture's own empty data directory unless the options
  // name one; use ASSERT_NO_FATAL_FAILURE around it in a test's own SetUp.
  void Boot(CommandLine options = Headless());
  // Runs frames until the pool is built and the main page shows its menu.
  void WaitForTheMenu();
  // From start-up or the menu: the player taps the screen's centre and the start animation
  // plays out until the run is in play (only the latter when a run is already starting). A
  // returning player's run unless tutorial, in which case the first launch's tutorial is played.
  void WaitForTheRun(bool tutorial = false);
  bool Running() const;

  HeroController& hero();
  Vector3 at();

  void Frame();
  void Frames(int n);
  void Seconds(float s);
  // Starts a swipe now; it takes five frames from pointer down to pointer up.
  void Swipe(const std::string& direction);
  // Plays a script line from now ("tap 240 400", "key p"), as the command line's script would.
  void Play(const std::string& line);

  TempDir data;  // outlives the world
  World world;
  std::vector<ScriptPlayer> players;
};

// A fixture whose tests start in a running run, settled on the ground.
class RunningGame : public GameFixture {
 protected:
  void SetUp() override;
  // From now on no barrier stands on the track (see KeepWayClear.h).
  void OpenRoad();
};
