/*
 * Sends the game's log lines into SDL's log and, on a desktop, takes SDL's output back to stderr.
 */
#include "engine/app/SystemLog.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/Log.h"

namespace {
// SDL's priorities rise with severity, so critical counts as an error, while verbose and debug
// become Info.
LogLevel LevelOf(SDL_LogPriority priority) {
  if (priority >= SDL_LOG_PRIORITY_ERROR) return LogLevel::Error;
  if (priority == SDL_LOG_PRIORITY_WARN) return LogLevel::Warning;
  return LogLevel::Info;
}

[[maybe_unused]] void ToStderr(void*, int, SDL_LogPriority priority, const char* message) {
  Log::WriteToStderr(LevelOf(priority), message);
}
SDL_LogPriority PriorityOf(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return SDL_LOG_PRIORITY_INFO;
    case LogLevel::Warning:
      return SDL_LOG_PRIORITY_WARN;
    case LogLevel::Error:
      return SDL_LOG_PRIORITY_ERROR;
  }
  return SDL_LOG_PRIORITY_INFO;
}
}  // namespace

void SystemLog::Install() {
#if !defined(__ANDROID__) && !defined(__IPHONEOS__)
  // Set before the sink, so the first line sent on already comes out through ToStderr.
  SDL_LogSetOutputFunction(ToStderr, nullptr);
#endif
  // The "%.*s" format passes the length, as a string_view need not end in a null, and keeps a % in
  // the message from being read as a format.
  Log::SetSink([](LogLevel level, std::string_view message) {
    // SDL keeps lines up to SDL_MAX_LOG_MESSAGE bytes; a longer one is cut there.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, PriorityOf(level), "%.*s",
                   static_cast<int>(message.size()), message.data());
  });
}
