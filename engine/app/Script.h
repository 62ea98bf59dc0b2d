#pragma once
// Timed input lines for headless runs and tests:
//   T down X Y | T move X Y | T up X Y | T tap X Y | T key NAME
//   T swipe left|right|up|down | T dump FILE | T screenshot FILE | T quit
// T is seconds since the start (unscaled, so a paused game can still be driven); X and Y are
// screen pixels with y growing upwards. Blank lines and lines starting with # are skipped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Input.h"

struct ScriptLine {
  enum class Kind { Down, Move, Up, Tap, Key, Swipe, Dump, Screenshot, Quit };
  double time = 0;
  Kind kind = Kind::Quit;
  Vector2 position{};
  KeyCode key = KeyCode::None;
  Vector2 direction{};  // for swipes
  std::string file;
  int lineNumber = 0;
};

struct Script {
  std::vector<ScriptLine> lines;  // in time order

  // Returns false with "line N: ..." in error for the first malformed line.
  static bool Parse(std::string_view text, Script& out, std::string& error);
  // A script is a text file of at most kMaxBytes; errors name the file.
  static constexpr size_t kMaxBytes = size_t{16} << 20;
  static bool Load(const std::string& path, Script& out, std::string& error);
};

// Turns script lines into input events at their time. A swipe is a down at the screen centre,
// moves over three frames and an up, 150 reference pixels long.
class ScriptPlayer {
 public:
  ScriptPlayer(Script script, Vector2 screenSize);
  // Queues what is due at time now; returns the file lines (dump, screenshot, quit) due now.
  std::vector<ScriptLine> Advance(double now);
  bool finished() const { return next_ >= script_.lines.size() && pending_.empty(); }

 private:
  struct Timed {
    double time;
    InputEvent event;
  };
  void Expand(const ScriptLine& line);
  Script script_;
  Vector2 screen_;
  size_t next_ = 0;
  std::vector<Timed> pending_;
};
