#include "engine/app/Application.h"

#include <cstdio>
#include <vector>

#include "engine/app/Input.h"
#include "engine/app/Script.h"
#include "engine/app/Snapshot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#ifndef ZORVANE_VERSION
#define ZORVANE_VERSION "0.0.0"
#endif

namespace {
bool quitRequested = false;

bool ReachedLimit(const CommandLine& options, long long frames) {
  if (options.frames && frames >= *options.frames) return true;
  if (options.seconds && Time::unscaledTime + 1e-6 >= *options.seconds) return true;
  return false;
}

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "zorvane: %s\n", message.c_str());
  return code;
}
}  // namespace

void QuitApplication() {
  quitRequested = true;
}

int RunApplication(int argc, char** argv, const AppHooks& hooks) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  if (!CommandLine::Parse(args, options, error))
    return Fail(error + "\n" + CommandLine::Usage(), 2);
  if (options.help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("zorvane %s\n", ZORVANE_VERSION);
    return 0;
  }
  Script script;
  if (!options.scriptFile.empty() && !Script::Load(options.scriptFile, script, error))
    return Fail(options.scriptFile + ": " + error, 2);
  if (options.seed) Random::InitState(*options.seed);
  CommandLine::SetCurrent(options);

  quitRequested = false;
  Input::Reset();
  World world;
  world.AddSystem<InputSystem>();
  std::unique_ptr<Backend> backend;
  Vector2 reference(static_cast<float>(options.windowWidth),
                    static_cast<float>(options.windowHeight));
  if (!options.headless && hooks.makeWindow) {
    backend = hooks.makeWindow(world, options, error);
    if (!backend) return Fail("cannot open the window: " + error, 1);
  } else {
    if (!options.headless) Log::Info("no window in this build; running headless");
    backend = std::make_unique<HeadlessBackend>(reference);
  }
  if (hooks.boot && !hooks.boot(world, options, error)) return Fail(error, 1);

  ScriptPlayer player(std::move(script), backend->ScreenSize());
  std::string lastScreenshotError;
  long long frames = 0;
  int status = 0;
  while (!quitRequested && !ReachedLimit(options, frames)) {
    if (!backend->PumpEvents()) break;
    for (const ScriptLine& action : player.Advance(Time::unscaledTime)) {
      if (action.kind == ScriptLine::Kind::Quit) quitRequested = true;
      if (action.kind == ScriptLine::Kind::Dump &&
          !StateSnapshot::WriteFile(world, action.file, error))
        Log::Error(error);
      if (action.kind == ScriptLine::Kind::Screenshot && !backend->Screenshot(action.file, error))
        Log::Error("screenshot " + action.file + ": " + error);
    }
    if (quitRequested) break;
    world.Frame(backend->NextFrameSeconds());
    backend->Present();
    ++frames;
  }
  if (!options.screenshot.empty() && !backend->Screenshot(options.screenshot, error)) {
    Log::Error("screenshot " + options.screenshot + ": " + error);
    status = 1;
  }
  if (!options.stateOut.empty() && !StateSnapshot::WriteFile(world, options.stateOut, error)) {
    Log::Error(error);
    status = 1;
  }
  return status;
}
