#pragma once
// Small helpers shared by the io tests: a temporary directory and a log recorder.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvane-io-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string File(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// Collects log lines for the life of the object.
class LogRecorder {
 public:
  LogRecorder() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
      lines.push_back({level, std::string(message)});
    });
  }
  ~LogRecorder() { Log::SetSink(previous_); }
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
