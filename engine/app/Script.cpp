/*
 * Reads timed input lines and plays them back against a clock. Load reads the file up to a size
 * cap and hands the text to Parse, which checks the lines and sorts them by time. ScriptPlayer
 * walks the sorted lines with one index that only moves forward, so Advance expects a clock that
 * does not run back. Dump, screenshot and quit lines go back to its caller; the others become
 * timed events that wait in pending_ until they are due.
 */
#include "engine/app/Script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Format.h"

namespace {
// Gap between the events made from one tap, key or swipe line.
constexpr double kFrame = 1.0 / 60.0;

// Times and screen coordinates: finite and within a million, so they fit a float.
bool Number(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  // The whole word must be used up, so "1.5s" is refused. from_chars also accepts "inf" and "nan",
  // hence the finite check.
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out) && std::fabs(out) <= 1e6;
}

// Splits on white space with no quoting, so a file name with a blank becomes two words and fails
// the word count in ParseLine.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Fills out from the words of one line. Failures use the comma operator to set why and return
// false in one statement; out may then be partly filled.
bool ParseLine(const std::vector<std::string>& w, ScriptLine& out, std::string& why) {
  if (w.size() < 2) return why = "expected a time and a command", false;
  if (!Number(w[0], out.time) || out.time < 0) return why = "bad time '" + w[0] + "'", false;
  const std::string& cmd = w[1];
  auto point = [&](ScriptLine::Kind kind) {
    double x, y;
    // The count is exact: "1 tap 10 20 30" is refused rather than cut short.
    if (w.size() != 4 || !Number(w[2], x) || !Number(w[3], y))
      return why = cmd + " needs X and Y", false;
    out.kind = kind;
    out.position = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  };
  auto file = [&](ScriptLine::Kind kind) {
    if (w.size() != 3) return why = cmd + " needs one file name", false;
    out.kind = kind;
    out.file = w[2];
    return true;
  };
  if (cmd == "down") return point(ScriptLine::Kind::Down);
  if (cmd == "move") return point(ScriptLine::Kind::Move);
  if (cmd == "up") return point(ScriptLine::Kind::Up);
  if (cmd == "tap") return point(ScriptLine::Kind::Tap);
  if (cmd == "dump") return file(ScriptLine::Kind::Dump);
  if (cmd == "screenshot") return file(ScriptLine::Kind::Screenshot);
  if (cmd == "quit") {
    if (w.size() != 2) return why = "quit takes nothing more", false;
    out.kind = ScriptLine::Kind::Quit;
    return true;
  }
  if (cmd == "key") {
    if (w.size() != 3) return why = "key needs one key name", false;
    out.kind = ScriptLine::Kind::Key;
    out.key = Input::KeyFromName(w[2]);
    if (out.key == KeyCode::None) return why = "unknown key '" + w[2] + "'", false;
    return true;
  }
  if (cmd == "swipe") {
    if (w.size() != 3) return why = "swipe needs a direction", false;
    out.kind = ScriptLine::Kind::Swipe;
    // Unit vectors, so that Expand can scale them by the swipe's length.
    const std::string& d = w[2];
    if (d == "left")
      out.direction = {-1, 0};
    else if (d == "right")
      out.direction = {1, 0};
    else if (d == "up")
      out.direction = {0, 1};
    else if (d == "down")
      out.direction = {0, -1};
    else
      return why = "swipe direction must be left, right, up or down, not '" + d + "'", false;
    return true;
  }
  why = "unknown command '" + cmd + "'";
  return false;
}
}  // namespace

// Starts from an empty list. On an error, out holds the lines read before the bad one, not yet
// sorted.
bool Script::Parse(std::string_view text, Script& out, std::string& error) {
  out.lines.clear();
  int number = 0;
  for (const std::string& raw : Format::Split(text, '\n')) {
    // Counted before blanks and comments are skipped, so that the number in an error matches the
    // line in the file.
    ++number;
    std::string line = Format::Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    ScriptLine parsed;
    std::string why;
    if (!ParseLine(Words(line), parsed, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    parsed.lineNumber = number;
    out.lines.push_back(parsed);
  }
  // Advance stops at the first line that is not yet due, so it needs time order. The sort is
  // stable: a down and an up at the same time keep their order in the script.
  std::stable_sort(out.lines.begin(), out.lines.end(),
                   [](const ScriptLine& a, const ScriptLine& b) { return a.time < b.time; });
  return true;
}

bool Script::Load(const std::string& path, Script& out, std::string& error) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0)
    return error = "cannot read script " + path + ": " + std::strerror(errno), false;
  if (S_ISDIR(info.st_mode)) return error = "script " + path + " is a folder, not a file", false;
  // Read through the cap rather than trusting the size: a pipe or a device has none.
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot read script " + path + ": " + std::strerror(errno), false;
  std::string text;
  char chunk[1 << 16];
  // Stops once the text passes the cap, so at most one chunk too much is held. The last, shorter
  // read fails but still has a count, and its bytes are kept.
  while (text.size() <= kMaxBytes && in.read(chunk, sizeof chunk).gcount() > 0)
    text.append(chunk, static_cast<size_t>(in.gcount()));
  // Tests bad and not fail, because reaching the end of the file sets the fail bit too.
  if (in.bad()) return error = "cannot read script " + path, false;
  if (text.size() > kMaxBytes)
    return error = "script " + path + " is larger than " + std::to_string(kMaxBytes >> 20) + " MB",
           false;
  if (!Parse(text, out, error)) return error = "script " + path + ": " + error, false;
  return true;
}

ScriptPlayer::ScriptPlayer(Script script, Vector2 screenSize)
    : script_(std::move(script)), screen_(screenSize) {}

// Adds a line's events to pending_, some of them later than the line itself; Advance sorts and
// sends them.
void ScriptPlayer::Expand(const ScriptLine& line) {
  using K = InputEvent::Kind;
  double t = line.time;
  switch (line.kind) {
    case ScriptLine::Kind::Down:
      pending_.push_back({t, {K::PointerDown, line.position}});
      break;
    case ScriptLine::Kind::Move:
      pending_.push_back({t, {K::PointerMove, line.position}});
      break;
    case ScriptLine::Kind::Up:
      pending_.push_back({t, {K::PointerUp, line.position}});
      break;
    case ScriptLine::Kind::Tap:
      pending_.push_back({t, {K::PointerDown, line.position}});
      pending_.push_back({t + kFrame, {K::PointerUp, line.position}});
      break;
    case ScriptLine::Kind::Key:
      pending_.push_back({t, {K::KeyDown, {}, line.key}});
      pending_.push_back({t + kFrame, {K::KeyUp, {}, line.key}});
      break;
    case ScriptLine::Kind::Swipe: {
      Vector2 start = screen_ * 0.5f;
      // Scales with the screen height: 150 pixels at a height of 800, 300 at 1600.
      float length = 150.0f * screen_.y / 800.0f;
      pending_.push_back({t, {K::PointerDown, start}});
      // With a length of 300 the moves reach 100, 200 and 300 pixels from the centre, one frame
      // apart; the up follows a frame later at 300.
      for (int i = 1; i <= 3; ++i)
        pending_.push_back(
            {t + i * kFrame, {K::PointerMove, start + line.direction * (length * i / 3)}});
      pending_.push_back({t + 4 * kFrame, {K::PointerUp, start + line.direction * length}});
      break;
    }
    default:
      break;
  }
}

// Input due in this call is queued before the caller gets the actions, even when a long frame
// makes several lines due at once.
std::vector<ScriptLine> ScriptPlayer::Advance(double now) {
  std::vector<ScriptLine> actions;
  // A small tolerance so that "1.0" is due in the frame whose clock reads 0.99999.
  const double due = now + 1e-6;
  while (next_ < script_.lines.size() && script_.lines[next_].time <= due) {
    const ScriptLine& line = script_.lines[next_++];
    if (line.kind == ScriptLine::Kind::Dump || line.kind == ScriptLine::Kind::Screenshot ||
        line.kind == ScriptLine::Kind::Quit)
      actions.push_back(line);
    else
      Expand(line);
  }
  // Events of neighbouring lines can interleave: a swipe at 1.0 ends at about 1.067, so a move at
  // 1.03 belongs in its middle.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Timed& a, const Timed& b) { return a.time < b.time; });
  size_t sent = 0;
  while (sent < pending_.size() && pending_[sent].time <= due) Input::Queue(pending_[sent++].event);
  // The rest wait for a later call: a tap at 2.0 sends its down at now = 2.0, and its up once now
  // reaches about 2.017.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(sent));
  return actions;
}
