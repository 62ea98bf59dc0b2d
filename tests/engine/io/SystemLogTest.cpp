// The log through SDL's: every line reaches SDL's log at its own priority, and SDL's output on a
// desktop writes the log's own line to stderr.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/SystemLog.h"
#include "engine/core/Log.h"

namespace {
std::vector<std::pair<int, std::string>> seen;

// Messages in SDL's other categories are dropped, so the exact comparison with expected sees
// application lines alone.
void Record(void*, int category, SDL_LogPriority priority, const char* message) {
  if (category == SDL_LOG_CATEGORY_APPLICATION) seen.emplace_back(priority, message);
}
}  // namespace

TEST(SystemLog, LinesGoThroughSdlAtTheirPriority) {
  SystemLog::Install();
  SDL_LogOutputFunction desktop = nullptr;
  void* desktopData = nullptr;
  // Fetched after Install and before Record takes over, so that the real output function can be
  // called directly below and put back at the end.
  SDL_LogGetOutputFunction(&desktop, &desktopData);
  SDL_LogSetOutputFunction(Record, nullptr);
  seen.clear();
  Log::Info("loaded 3 themes");
  Log::Warning("a slow frame");
  // In a printf format "% f" is a number conversion, so this text survives unchanged only if the
  // message is not used as the format.
  Log::Error("cannot write state.json: 100% full");
  const std::vector<std::pair<int, std::string>> expected = {
      {SDL_LOG_PRIORITY_INFO, "loaded 3 themes"},
      {SDL_LOG_PRIORITY_WARN, "a slow frame"},
      {SDL_LOG_PRIORITY_ERROR, "cannot write state.json: 100% full"},
  };
  EXPECT_EQ(seen, expected);

  ASSERT_NE(desktop, nullptr);
  ::testing::internal::CaptureStderr();
  desktop(desktopData, SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_WARN, "a slow frame");
  desktop(desktopData, SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_ERROR, "no disk");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warning] a slow frame\n[error] no disk\n");

  // The output function and the sink outlive this test, so both are reset or later log lines would
  // still reach Record.
  SDL_LogSetOutputFunction(desktop, desktopData);
  Log::SetSink(nullptr);
}
