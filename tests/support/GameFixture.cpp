/*
 * Steps a booted game through its frame loop and polls the game's global state to learn when the
 * menu or the run has been reached. Boot comes first, since the waits only step frames until that
 * state appears. The waits are bounded, so a game that gets stuck fails an assertion instead of
 * hanging the test binary.
 */
#include "tests/support/GameFixture.h"

#include "engine/app/Input.h"
#include "engine/core/Time.h"
#include "game/Boot.h"
#include "pages/PageMainGame.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "tests/support/KeepWayClear.h"

namespace {
bool InTheMenu() {
  PageMainGame* page = PageMainGame::Current();
  return page && Modules::statusGame == StatusGame::menu && page->containUIMenu &&
         page->containUIMenu->activeInHierarchy();
}
}  // namespace

CommandLine Headless() {
  CommandLine options;
  options.headless = true;
  return options;
}

void GameFixture::Boot(CommandLine options) {
  if (options.dataDir.empty()) options.dataDir = data.path;
  world.AddSystem<InputSystem>();
  std::string error;
  ASSERT_TRUE(BootGame(world, options, error)) << error;
}

void GameFixture::WaitForTheMenu() {
  for (int i = 0; i < 2000 && !InTheMenu(); ++i) Frame();
  ASSERT_TRUE(InTheMenu());
  Frame();  // the menu has been laid out
}

void GameFixture::WaitForTheRun(bool tutorial) {
  // A run already on its way (a play button pressed) only needs its start animation.
  auto starting = [] {
    return Modules::statusGame == StatusGame::start || Modules::statusGame == StatusGame::play;
  };
  for (int i = 0; i < 2000 && !InTheMenu() && !starting(); ++i) Frame();
  if (!starting()) {
    // A fatal assertion only leaves the function it is in, so this wrapper is what ends the wait
    // here as well.
    ASSERT_NO_FATAL_FAILURE(WaitForTheMenu());
    if (!tutorial) Modules::gameGuide = "NO";
    Play("tap 240 400");
  }
  for (int i = 0; i < 600 && !Running(); ++i) Frame();
  ASSERT_TRUE(Running());
}

bool GameFixture::Running() const {
  return Modules::statusGame == StatusGame::play && Modules::mainCharacter;
}

HeroController& GameFixture::hero() {
  return *HeroController::Main();
}

Vector3 GameFixture::at() {
  return hero().transform->position();
}

void GameFixture::Frame() {
  for (ScriptPlayer& p : players) p.Advance(Time::unscaledTime);
  world.Frame(kFrame);
}

void GameFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void GameFixture::Seconds(float s) {
  // Rounds to the nearest whole frame: 0.33 s gives 19.8 + 0.5, cut to 20 frames.
  Frames(static_cast<int>(s * 60 + 0.5f));
}

void GameFixture::Swipe(const std::string& direction) {
  Play("swipe " + direction);
}

void GameFixture::Play(const std::string& line) {
  Script script;
  std::string error;
  // The current time goes in front of the line: at 2 seconds "swipe left" is parsed as "2.000000
  // swipe left".
  ASSERT_TRUE(Script::Parse(std::to_string(Time::unscaledTime) + " " + line, script, error))
      << error;
  // Each line gets a player of its own, so a new one does not replace those before it.
  players.emplace_back(std::move(script), Vector2{480, 800});
}

void RunningGame::SetUp() {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(WaitForTheRun());
  Frames(30);  // settled on the ground
}

void RunningGame::OpenRoad() {
  world.AddSystem<KeepWayClear>();
}
