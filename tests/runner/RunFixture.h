#pragma once
// Boots the real game headless and steps it frame by frame, with swipes played through the same
// script path as the command line's `T swipe DIR` lines.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Input.h"
#include "engine/app/Script.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Boot.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"

// Booted as a headless run: no audio device is opened, and the saved progress starts empty in
// a directory of its own, removed with the object.
struct EmptyDataDir {
  std::string path;
  EmptyDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvane-run-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~EmptyDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

inline CommandLine Headless(const EmptyDataDir& data) {
  CommandLine options;
  options.headless = true;
  options.dataDir = data.path;
  return options;
}

class RunFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    Input::Reset();
    world.AddSystem<InputSystem>();
    std::string error;
    ASSERT_TRUE(BootGame(world, Headless(data), error)) << error;
    // The pool builds, the main scene loads and the run starts by itself.
    for (int i = 0; i < 2000 && !Running(); ++i) Frame();
    ASSERT_TRUE(Running());
    Frames(30);  // settled on the ground
  }

  bool Running() const { return Modules::statusGame == StatusGame::play && Modules::mainCharacter; }

  HeroController& hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
  Vector3 at() { return hero().transform->position(); }

  void Frame() {
    for (ScriptPlayer& p : players) p.Advance(Time::unscaledTime);
    world.Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  // Starts a swipe now; it takes five frames from pointer down to pointer up.
  void Swipe(const std::string& direction) {
    Script script;
    std::string error;
    ASSERT_TRUE(
        Script::Parse(std::to_string(Time::unscaledTime) + " swipe " + direction, script, error))
        << error;
    players.emplace_back(std::move(script), Vector2{480, 800});
  }

  EmptyDataDir data;  // outlives the world
  World world;
  std::vector<ScriptPlayer> players;
};
