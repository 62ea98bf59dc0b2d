#include "tests/support/EngineState.h"

#include <cstdint>
#include <optional>

#include "engine/app/CommandLine.h"
#include "engine/app/Input.h"
#include "engine/app/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/RenderPoses.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/WebRequest.h"

namespace {
constexpr uint64_t kTestSeed = 0x5eed;  // the seed the engine starts with
}  // namespace

void ResetEngineState() {
  Time::Reset();
  // What is laid from the random source (a track, a particle burst) comes out the same whichever
  // test ran before.
  Random::InitState(kTestSeed);
  RenderPoses::Clear();
  Input::Reset();
  Lifecycle::Reset();
  Lifecycle::onPause = nullptr;
  Lifecycle::onHiddenChanged = nullptr;
  CommandLine::SetCurrent(CommandLine{});
  Screen::width = 480;
  Screen::height = 800;
  Screen::safeAreaTop = 0;
  DateTime::SetNowForTests(std::nullopt);
  WebRequest::settings = {};
  // An empty store in memory: no test reads another's saves or the player's own.
  PreferenceStore::OpenShared(":memory:");
}
