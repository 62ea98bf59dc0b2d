// The game and the platform: a run pauses with the pause dialog when the window loses focus or is
// hidden, nothing is heard while hidden, coming back does not resume by itself, and the player
// resumes from the dialog (its button or the back key) after its countdown. Driven by SDL's own
// window events on a window drawn off screen.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"
#include "engine/app/Input.h"
#include "engine/app/Lifecycle.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Window.h"
#include "game/Boot.h"
#include "game/PlatformWiring.h"
#include "pages/PageMainGame.h"
#include "state/Modules.h"
#include "tests/support/TempDir.h"

namespace {
// The shared state and the lifecycle are fresh (the test main resets them).
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    world = std::make_unique<World>();
    world->AddSystem<InputSystem>();
    WindowOptions o;
    o.width = 120;
    o.height = 200;
    o.hidden = true;
    o.paced = false;
    std::string error;
    window = SdlWindow::Open(*world, o, error);
    if (!window) GTEST_SKIP() << "no GL context here: " << error;
    CommandLine options;
    options.headless = true;  // no audio device
    options.dataDir = data.path;
    CommandLine::SetCurrent(options);
    ASSERT_TRUE(BootGame(*world, options, error)) << error;
    for (int i = 0; i < 600 && !PageMainGame::Current(); ++i) Frame();
    ASSERT_NE(PageMainGame::Current(), nullptr);
    Modules::gameGuide = "NO";
    Frame();
    // The player taps to play.
    Input::Queue({InputEvent::Kind::PointerDown, {60, 100}});
    Frame();
    Input::Queue({InputEvent::Kind::PointerUp, {60, 100}});
    for (int i = 0; i < 600 && Modules::statusGame != StatusGame::play; ++i) Frame();
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
  }
  void TearDown() override {
    UnwirePlatformHooks();
    window.reset();
    world.reset();
  }
  void Frame() {
    window->PumpEvents();
    world->Frame(1.0f / 60);
  }
  void Push(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  bool Silenced() { return AudioSystem::Of(*world).silenced(); }
  bool PauseDialogOpen() { return PageMainGame::Current()->mesPauseGame->activeSelf(); }
  void Back() {
    Input::Queue({InputEvent::Kind::KeyDown, {}, KeyCode::Escape});
    Frame();
    Input::Queue({InputEvent::Kind::KeyUp, {}, KeyCode::Escape});
    Frame();
  }
  // The resume countdown of 3 s in real time.
  void CountDown() {
    for (int i = 0; i < 4 * 60 && Time::timeScale == 0; ++i) Frame();
  }

  TempDir data;  // outlives the world
  std::unique_ptr<World> world;
  std::unique_ptr<SdlWindow> window;
};
}  // namespace

TEST_F(PlatformTest, LosingFocusOpensThePauseDialogUntilThePlayerResumes) {
  Push(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(PauseDialogOpen());
  float time = Time::time;
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Time::time, time) << "the run stands still";
  Push(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  EXPECT_EQ(Time::timeScale, 0) << "coming back does not resume by itself";
  Back();
  EXPECT_EQ(Time::timeScale, 0) << "the countdown runs first";
  CountDown();
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(PauseDialogOpen());
  Frame();
  EXPECT_GT(Time::time, time);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(PlatformTest, HiddenTheGameIsSilentAndStaysPausedOnceShown) {
  EXPECT_FALSE(Silenced());
  Push(SDL_WINDOWEVENT_MINIMIZED);
  window->PumpEvents();
  EXPECT_TRUE(Lifecycle::hidden());
  EXPECT_TRUE(Silenced());
  EXPECT_EQ(Time::timeScale, 0);
  Push(SDL_WINDOWEVENT_RESTORED);
  Frame();
  EXPECT_FALSE(Lifecycle::hidden());
  EXPECT_FALSE(Silenced());
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(PauseDialogOpen());
  Input::Queue({InputEvent::Kind::PointerDown, {5, 5}});
  Frame();
  Input::Queue({InputEvent::Kind::PointerUp, {5, 5}});
  Frame();
  EXPECT_EQ(Time::timeScale, 0) << "a tap beside the dialog's buttons does not resume";
}

TEST_F(PlatformTest, TheBackKeyPausesARunInPlayButFocusLossLeavesTheMenuAlone) {
  Back();
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(PauseDialogOpen());
  Back();
  CountDown();
  EXPECT_EQ(Time::timeScale, 1);
  PageMainGame::Current()->ResetGame();
  Frame();
  ASSERT_EQ(Modules::statusGame, StatusGame::menu);
  Push(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  EXPECT_EQ(Time::timeScale, 1) << "nothing runs in the menu that could be paused";
  EXPECT_FALSE(PauseDialogOpen());
}
