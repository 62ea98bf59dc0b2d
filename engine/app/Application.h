#pragma once
// The main loop of the zorvane executable. The headless form advances fixed 1/60 s frames as
// fast as it can; a windowed backend (from the renderer) paces real frames and draws them.

#include <functional>
#include <memory>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/core/Math.h"

class World;

// Where frames come from and go to.
class Backend {
 public:
  virtual ~Backend() = default;
  // Queues the platform's input events; false when the user closed the game.
  virtual bool PumpEvents() = 0;
  // The unscaled length of the coming frame in seconds.
  virtual float NextFrameSeconds() = 0;
  // Shows the frame that was just rendered.
  virtual void Present() {}
  // Writes the last frame as PNG; false when there is no picture to write.
  virtual bool Screenshot(const std::string& path, std::string& error) {
    error = "no picture: this backend draws nothing";
    return false;
  }
  virtual Vector2 ScreenSize() const = 0;
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Vector2 screen) : screen_(screen) {}
  bool PumpEvents() override { return true; }
  float NextFrameSeconds() override { return 1.0f / 60.0f; }
  Vector2 ScreenSize() const override { return screen_; }

 private:
  Vector2 screen_;
};

struct AppHooks {
  // Makes the windowed backend; without it every run is headless.
  std::function<std::unique_ptr<Backend>(World&, const CommandLine&, std::string& error)>
      makeWindow;
  // Called with the world in place: loads content and the first scene (or a demo).
  std::function<bool(World&, const CommandLine&, std::string& error)> boot;
};

// Parses the command line and runs the game; returns the process exit code.
int RunApplication(int argc, char** argv, const AppHooks& hooks);
// Quits the loop at the end of the current frame (device service "quit").
void QuitApplication();
