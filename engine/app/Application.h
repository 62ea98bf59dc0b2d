#pragma once
// The main loop of the zorvane executable. The headless form advances fixed 1/60 s frames as
// fast as it can; a windowed backend (from the renderer) paces real frames and draws them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  // Called instead of a frame while nobody can see the game: waits a little for events.
  virtual void Idle() {}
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

// An engine demo scene (`--demo NAME`), listed by --help.
struct AppDemo {
  std::string name;
  std::string summary;
  // Builds the demo into the world (which has its renderer); false with a message.
  std::function<bool(World&, std::string& error)> build;
};

struct AppHooks {
  // Makes the windowed backend; without it every run is headless.
  std::function<std::unique_ptr<Backend>(World&, const CommandLine&, std::string& error)>
      makeWindow;
  // Called with the world in place: loads content and the first scene, or the demo asked for.
  std::function<bool(World&, const CommandLine&, std::string& error)> boot;
  // The demos --demo may name; an unknown name fails before a window opens.
  std::vector<AppDemo> demos;
};

// The demo of that name, nullptr when there is none.
const AppDemo* FindDemo(const std::vector<AppDemo>& demos, const std::string& name);

// Parses the command line and runs the game; returns the process exit code.
int RunApplication(int argc, char** argv, const AppHooks& hooks);
// Quits the loop at the end of the current frame (device service "quit").
void QuitApplication();
