#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

bool ParseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 &&
         h > 0 && w <= 8192 && h <= 8192;
}
}  // namespace

namespace {
CommandLine& CurrentOptions() {
  static CommandLine options;
  return options;
}
}  // namespace

const CommandLine& CommandLine::Current() {
  return CurrentOptions();
}
void CommandLine::SetCurrent(const CommandLine& options) {
  CurrentOptions() = options;
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out,
                        std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--frames") {
      long long n;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 0)
        return error = "--frames needs a whole number >= 0, not " + v, false;
      out.frames = n;
    } else if (a == "--seconds") {
      double s;
      if (!value(v)) return false;
      if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0)
        return error = "--seconds needs a number >= 0, not " + v, false;
      out.seconds = s;
    } else if (a == "--seed") {
      unsigned long long s;
      if (!value(v)) return false;
      if (!ParseNumber(v, s)) return error = "--seed needs a whole number, not " + v, false;
      out.seed = s;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--script") {
      if (!value(out.scriptFile)) return false;
    } else if (a == "--state-out") {
      if (!value(out.stateOut)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else if (a == "--demo") {
      if (!value(out.demo)) return false;
    } else if (a == "--window") {
      if (!value(v)) return false;
      if (!ParseSize(v, out.windowWidth, out.windowHeight))
        return error = "--window needs WIDTHxHEIGHT, not " + v, false;
    } else {
      error = "unknown option: " + a;
      return false;
    }
  }
  return true;
}

std::string CommandLine::Usage() {
  return "usage: zorvane [options]\n"
         "  --help               show this text\n"
         "  --version            show the version\n"
         "  --headless           no window, no audio device, fixed 1/60 s frames\n"
         "  --frames N           stop after N frames\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --seed N             seed the random source\n"
         "  --data-dir DIR       where saved progress lives\n"
         "  --script FILE        play timed input lines from FILE\n"
         "  --state-out FILE     write a JSON snapshot of the game state at exit\n"
         "  --screenshot FILE    write a PNG of the last frame\n"
         "  --window WxH         window size in pixels (default 480x800)\n"
         "  --demo NAME          run an engine demo scene instead of the game\n"
         "script lines (T in seconds since start, X Y in pixels with y upwards):\n"
         "  T down X Y | T move X Y | T up X Y | T tap X Y | T key NAME\n"
         "  T swipe left|right|up|down | T dump FILE | T screenshot FILE | T quit\n";
}
