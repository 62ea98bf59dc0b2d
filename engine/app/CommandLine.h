#pragma once
// The command line of the zorvane executable. Options take their value as the next argument or
// after '=' (--frames=600).

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  // The largest window side --window accepts, in pixels.
  static constexpr int kMaxWindowSide = 8192;
  // The sample counts --msaa accepts; 0 turns anti-aliasing off.
  static constexpr int kMaxSamples = 16;

  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  bool testAds = false;  // adverts show the test canvas in the window
  bool unpaced = false;  // windowed frames follow each other as fast as they can be drawn
  // The bot's skill from 0 to 1 when it plays (--autoplay, or --autoplay=SKILL).
  std::optional<float> autoplay;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<unsigned long long> seed;
  std::string dataDir;
  std::string scriptFile;
  std::string stateOut;
  std::string screenshot;
  std::string demo;
  std::string scoreServer;  // base address of the score server; empty keeps the saved one
  // Set by --window; without it the window takes its default size, fitted to the display.
  bool windowGiven = false;
  // A named exercise the game runs by itself while it plays (soak and kill tests).
  std::string exercise;
  int windowWidth = 480;
  int windowHeight = 800;
  // Multisample anti-aliasing; unset: 4 samples on graphics hardware, off on a software renderer.
  std::optional<int> msaa;
  // Pixels at the screen's top that a phone's notch covers; the pages keep clear of them.
  int safeAreaTop = 0;

  // Fills the options; on a bad or unknown option returns false with a one-line message.
  static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  static std::string Usage();

  // The options of the running game (set by RunApplication; all defaults before that), so
  // services such as the preference store can find --data-dir without being handed it.
  static const CommandLine& Current();
  static void SetCurrent(const CommandLine& options);
};
