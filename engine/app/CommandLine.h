#pragma once
// The command line of the zorvane executable.

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<unsigned long long> seed;
  std::string dataDir;
  std::string scriptFile;
  std::string stateOut;
  std::string screenshot;
  std::string demo;
  int windowWidth = 480;
  int windowHeight = 800;

  // Fills the options; on a bad or unknown option returns false with a message in error.
  static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  static std::string Usage();

  // The options of the running game (set by RunApplication; all defaults before that), so
  // services such as the preference store can find --data-dir without being handed it.
  static const CommandLine& Current();
  static void SetCurrent(const CommandLine& options);
};
