/*
 * Turns a command line into a run: it parses and checks the options, sets up the world and a
 * backend, boots the content and loops over frames until something asks to stop. Mistakes found
 * before the world exists return 2, a window or boot failure returns 1, and a file that cannot be
 * written during or after the loop makes the final status 1 without ending the run. The
 * quitRequested flag links QuitApplication and the script's quit action to the loop.
 */
#include "engine/app/Application.h"

#include <cstdio>
#include <vector>

#include "engine/app/Input.h"
#include "engine/app/Lifecycle.h"
#include "engine/app/OutputFile.h"
#include "engine/app/Script.h"
#include "engine/app/Snapshot.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#ifndef ZORVANE_VERSION
#define ZORVANE_VERSION "0.0.0"
#endif

namespace {
bool quitRequested = false;

// Asked before each frame, so a frame limit of 0 runs none. The tolerance is for summed time:
// sixty steps of 1/60 s may land a hair under 1.
bool ReachedLimit(const CommandLine& options, long long frames) {
  if (options.frames && frames >= *options.frames) return true;
  if (options.seconds && Time::unscaledTime + 1e-6 >= *options.seconds) return true;
  return false;
}

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "zorvane: %s\n", message.c_str());
  return code;
}

std::string Usage(const std::vector<AppDemo>& demos) {
  std::string text = CommandLine::Usage();
  if (demos.empty()) return text;
  text += "demos (--demo NAME):\n";
  for (const AppDemo& d : demos) {
    std::string name = "  " + d.name;
    // Pads names to column 23, indent included: a two-letter name gets 19 spaces, and one too long
    // for the column still gets one.
    text += name + std::string(name.size() < 23 ? 23 - name.size() : 1, ' ') + d.summary + "\n";
  }
  return text;
}

// Every file the run will write, checked before it starts: a run of minutes must not end in an
// error that was known at its first frame.
std::string CheckOutputs(const CommandLine& options, const Script& script) {
  std::vector<std::pair<std::string, std::string>> outputs;  // (what, path)
  if (!options.stateOut.empty()) outputs.emplace_back("--state-out", options.stateOut);
  if (!options.screenshot.empty()) outputs.emplace_back("--screenshot", options.screenshot);
  for (const ScriptLine& line : script.lines)
    if (line.kind == ScriptLine::Kind::Dump || line.kind == ScriptLine::Kind::Screenshot)
      outputs.emplace_back("script line " + std::to_string(line.lineNumber), line.file);
  // Stops at the first path that cannot be written; an empty result means all of them passed.
  for (const auto& [what, path] : outputs)
    if (std::string why = OutputFile::Check(path); !why.empty())
      return what + ": cannot write " + path + ": " + why;
  return {};
}

// What the script asks for at this frame; false when a file could not be written.
bool RunScriptActions(const std::vector<ScriptLine>& actions, World& world, Backend& backend) {
  bool ok = true;
  std::string error;
  for (const ScriptLine& action : actions) {
    // Only sets the flag, so a dump or screenshot later in the same list is still written.
    if (action.kind == ScriptLine::Kind::Quit) quitRequested = true;
    if (action.kind == ScriptLine::Kind::Dump &&
        !StateSnapshot::WriteFile(world, action.file, error)) {
      Log::Error("dump " + action.file + ": " + error);
      ok = false;
    }
    if (action.kind == ScriptLine::Kind::Screenshot && !backend.Screenshot(action.file, error)) {
      Log::Error("screenshot " + action.file + ": " + error);
      ok = false;
    }
  }
  return ok;
}
}  // namespace

const AppDemo* FindDemo(const std::vector<AppDemo>& demos, const std::string& name) {
  // The result points into demos and is valid only while that vector is unchanged.
  for (const AppDemo& d : demos)
    if (d.name == name) return &d;
  return nullptr;
}

void QuitApplication() {
  // The loop looks at this between frames, so the frame under way is finished and presented first.
  // A call before RunApplication is lost, because the flag is cleared there.
  quitRequested = true;
}

int RunApplication(int argc, char** argv, const AppHooks& hooks) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  // Mistakes get one line and a pointer to the whole text.
  if (!CommandLine::Parse(args, options, error)) return Fail(error + " (try --help)", 2);
  // Help and version answer before the demo, script and output checks, so they work even when
  // those options are wrong.
  if (options.help) {
    std::fputs(Usage(hooks.demos).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("zorvane %s\n", ZORVANE_VERSION);
    return 0;
  }
  if (!options.demo.empty() && !FindDemo(hooks.demos, options.demo))
    return Fail("unknown demo '" + options.demo + "' (try --help)", 2);
  Script script;
  if (!options.scriptFile.empty() && !Script::Load(options.scriptFile, script, error))
    return Fail(error, 2);
  if (std::string why = CheckOutputs(options, script); !why.empty()) return Fail(why, 2);
  // Seeded ahead of the world and boot, so random draws made while the scene is built repeat too.
  if (options.seed) Random::InitState(*options.seed);
  CommandLine::SetCurrent(options);

  // These are process-wide, so a second run in the same process must not inherit the first one's
  // state.
  quitRequested = false;
  FrameStats::Reset();
  Input::Reset();
  Lifecycle::Reset();
  // Declared before the backend and so destroyed after it; makeWindow is given a reference to this
  // world.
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
  // Runs once the backend exists, because a demo's build expects the world to have its renderer.
  if (hooks.boot && !hooks.boot(world, options, error)) return Fail(error, 1);

  // Takes the script over, so script must not be read below this point.
  ScriptPlayer player(std::move(script), backend->ScreenSize());
  long long frames = 0;
  int status = 0;
  while (!quitRequested && !ReachedLimit(options, frames)) {
    // Closing the window only leaves the loop; the final screenshot and state file are still
    // written.
    if (!backend->PumpEvents()) break;
    // Nobody sees the game: no frame is run or drawn until it is shown again.
    if (Lifecycle::hidden()) {
      // Hidden turns do not count towards the frame limit, and events are still pumped so the game
      // can be shown again or closed.
      backend->Idle();
      continue;
    }
    // Runs before the frame, so a dump or screenshot captures what the previous frame left behind.
    if (!RunScriptActions(player.Advance(Time::unscaledTime), world, *backend)) status = 1;
    // A quit from the script takes effect here, without running one more frame.
    if (quitRequested) break;
    float seconds = backend->NextFrameSeconds();
    FrameStats::BeginFrame();
    world.Frame(seconds);
    {
      // The enclosing braces destroy the timer before EndFrame closes the frame's figures.
      PhaseTimer timer(FramePhase::GpuWait);
      backend->Present();
    }
    FrameStats::EndFrame();
    ++frames;
  }
  // The two final files are independent: if the picture fails, the state is still written.
  if (!options.screenshot.empty() && !backend->Screenshot(options.screenshot, error)) {
    Log::Error("screenshot " + options.screenshot + ": " + error);
    status = 1;
  }
  if (!options.stateOut.empty() && !StateSnapshot::WriteFile(world, options.stateOut, error)) {
    Log::Error("state-out " + options.stateOut + ": " + error);
    status = 1;
  }
  return status;
}
