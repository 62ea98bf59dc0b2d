/*
 * Drops messages below the minimum level and passes the rest to the installed sink, or to stderr
 * when there is none.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace {
Log::Sink& CurrentSink() {
  // Built on first use, so logging from another file's static initialiser finds it ready.
  static Log::Sink sink;
  return sink;
}
LogLevel minimumLevel = LogLevel::Info;
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (level < minimumLevel) return;
  if (CurrentSink()) {
    CurrentSink()(level, message);
    return;
  }
  WriteToStderr(level, message);
}

void Log::WriteToStderr(LogLevel level, std::string_view message) {
  // The length is passed because a string_view need not end in a zero byte.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
  minimumLevel = level;
}
