#pragma once
// The engine's log: one line per message on stderr, with a sink that tests can read.

#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

struct Log {
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);
  // The line as stderr shows it without a sink: "[level] message".
  static void WriteToStderr(LogLevel level, std::string_view message);

  // Replaces where lines go (nullptr restores stderr); returns the previous sink.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static Sink SetSink(Sink sink);
  // Lines below this level are dropped (benchmarks silence Info).
  static void SetMinimumLevel(LogLevel level);
};
