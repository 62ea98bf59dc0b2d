#pragma once
// Collects the log's lines for the life of the object, so a test can see a refusal logged.

#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogRecorder {
 public:
  LogRecorder() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
      lines.push_back({level, std::string(message)});
    });
  }
  ~LogRecorder() { Log::SetSink(previous_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  size_t Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& line : lines) n += line.level == level;
    return n;
  }
  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;

 private:
  Log::Sink previous_;
};
