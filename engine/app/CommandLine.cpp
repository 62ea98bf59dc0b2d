/*
 * Turns the program's argument strings into a CommandLine and holds the copy the rest of the
 * program reads. Parse walks the arguments once from left to right: it splits off a value after
 * '=', handles --autoplay on its own, tries the plain flags in SetFlag, then looks the name up in
 * kValueOptions, whose entry checks and stores the value. The first bad argument ends the walk
 * with a message. Parse leaves the shared copy alone; Current shows parsed options only after they
 * are passed to SetCurrent.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {
// Succeeds only when the number takes up the whole text: for "600x" from_chars stops at the 'x',
// so ptr is not end and the result is false. By then out is already 600, so callers may use out
// only after true. An empty text, a leading space or '+', and a number too large for T fail too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

// Splits at the first 'x': "480x800" gives 480 and 800, while "480x800x2" fails because its second
// half is "800x2". Both sides are checked before either is stored, so w and h stay as they were on
// failure.
bool ParseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int width = 0, height = 0;
  if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height))
    return false;
  if (width <= 0 || height <= 0 || width > CommandLine::kMaxWindowSide ||
      height > CommandLine::kMaxWindowSide)
    return false;
  w = width;
  h = height;
  return true;
}

CommandLine& CurrentOptions() {
  static CommandLine options;
  return options;
}

// The options that take a value: each reads it into the options, or says what it needs.
struct ValueOption {
  const char* name;
  // Captureless lambdas fit this plain pointer. On false, needs holds a phrase that Parse puts
  // between "needs" and the rejected value.
  bool (*read)(const std::string& v, CommandLine& out, std::string& needs);
};

const ValueOption kValueOptions[] = {
    {"--frames",
     [](const std::string& v, CommandLine& out, std::string& needs) {
       long long n = 0;
       if (!ParseNumber(v, n) || n < 0) return needs = "a whole number of at least 0", false;
       out.frames = n;
       return true;
     }},
    {"--seconds",
     [](const std::string& v, CommandLine& out, std::string& needs) {
       double s = 0;
       // from_chars reads "inf" and "nan" as doubles, and nan < 0 is false, so without isfinite
       // both would pass.
       if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0)
         return needs = "a number of at least 0", false;
       out.seconds = s;
       return true;
     }},
    {"--seed",
     [](const std::string& v, CommandLine& out, std::string& needs) {
       unsigned long long s = 0;
       if (!ParseNumber(v, s))
         return needs = "a whole number from 0 to 18446744073709551615", false;
       out.seed = s;
       return true;
     }},
    {"--window",
     [](const std::string& v, CommandLine& out, std::string& needs) {
       out.windowGiven = true;
       if (ParseSize(v, out.windowWidth, out.windowHeight)) return true;
       needs = "WIDTHxHEIGHT, each from 1 to " + std::to_string(CommandLine::kMaxWindowSide);
       return false;
     }},
    {"--msaa",
     [](const std::string& v, CommandLine& out, std::string& needs) {
       int n = -1;
       if (!ParseNumber(v, n) || n < 0 || n > CommandLine::kMaxSamples || (n & (n - 1)) != 0)
         return needs = "0 (off) or 2, 4, 8 or 16 samples", false;
       out.msaa = n;
       return true;
     }},
    {"--safe-area-top",
     [](const std::string& v, CommandLine& out, std::string& needs) {
       int n = -1;
       if (!ParseNumber(v, n) || n < 0 || n > CommandLine::kMaxWindowSide)
         return needs = "pixels from 0 to " + std::to_string(CommandLine::kMaxWindowSide), false;
       out.safeAreaTop = n;
       return true;
     }},
    {"--data-dir",
     [](const std::string& v, CommandLine& out, std::string&) { return out.dataDir = v, true; }},
    {"--script",
     [](const std::string& v, CommandLine& out, std::string&) { return out.scriptFile = v, true; }},
    {"--state-out",
     [](const std::string& v, CommandLine& out, std::string&) { return out.stateOut = v, true; }},
    {"--screenshot",
     [](const std::string& v, CommandLine& out, std::string&) { return out.screenshot = v, true; }},
    {"--demo",
     [](const std::string& v, CommandLine& out, std::string&) { return out.demo = v, true; }},
    {"--exercise",
     [](const std::string& v, CommandLine& out, std::string&) { return out.exercise = v, true; }},
    {"--score-server", [](const std::string& v, CommandLine& out,
                          std::string&) { return out.scoreServer = v, true; }},
};

const ValueOption* FindValueOption(const std::string& name) {
  for (const ValueOption& o : kValueOptions)
    if (name == o.name) return &o;
  return nullptr;
}

bool SetFlag(const std::string& name, CommandLine& out) {
  if (name == "--help" || name == "-h")
    out.help = true;
  else if (name == "--version")
    out.version = true;
  else if (name == "--headless")
    out.headless = true;
  else if (name == "--fullscreen")
    out.fullscreen = true;
  else if (name == "--test-ads")
    out.testAds = true;
  else if (name == "--unpaced")
    out.unpaced = true;
  else
    return false;
  return true;
}
}  // namespace

const CommandLine& CommandLine::Current() {
  return CurrentOptions();
}
// Assigns into the one shared object, so a reference obtained earlier from Current stays valid and
// shows the new values.
void CommandLine::SetCurrent(const CommandLine& options) {
  CurrentOptions() = options;
}

// Writes into out as it goes: when it returns false, the options before the bad one are already
// stored. A repeated option takes its last value, and --help does not end the walk, so a bad
// argument after it still fails.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out,
                        std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only arguments starting with "--" are split at '='. Without a split, equals is npos and
    // substr(0, npos) below yields the whole argument.
    size_t equals = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    bool inline_ = equals != std::string::npos;
    std::string name = a.substr(0, equals);
    // A flag whose value may follow after '=' only: the bot's skill.
    if (name == "--autoplay") {
      // "--autoplay 0.5" leaves skill at 1, and the next round then rejects "0.5" as an unknown
      // option; the value has to be written "--autoplay=0.5".
      float skill = 1;
      // The range test is a negated "inside" so that nan, for which both comparisons are false, is
      // refused.
      if (inline_ && (!ParseNumber(a.substr(equals + 1), skill) || !(skill >= 0 && skill <= 1)))
        return error = "--autoplay needs a skill from 0 to 1, not '" + a.substr(equals + 1) + "'",
               false;
      out.autoplay = skill;
      continue;
    }
    if (SetFlag(name, out)) {
      if (inline_) return error = name + " takes no value", false;
      continue;
    }
    const ValueOption* option = FindValueOption(name);
    if (!option) return error = "unknown option " + name, false;
    if (!inline_ && i + 1 >= args.size()) return error = name + " needs a value", false;
    // The following argument is taken whatever it looks like, and ++i keeps the loop from reading
    // it again: "--demo --headless" names a demo "--headless" and leaves headless as it was.
    std::string value = inline_ ? a.substr(equals + 1) : args[++i];
    if (value.empty()) return error = name + " needs a value", false;
    if (name == "--seed" && value[0] == '-')
      return error = "the seed must be non-negative, not " + value, false;
    std::string needs;
    if (!option->read(value, out, needs))
      return error = name + " needs " + needs + ", not '" + value + "'", false;
  }
  return true;
}

// The limits and defaults in this text are written out by hand: 8192 repeats kMaxWindowSide and
// 480x800 repeats windowWidth and windowHeight, so they must change together.
std::string CommandLine::Usage() {
  return "usage: zorvane [options]   (an option's value follows it, or comes after '=')\n"
         "  --help               show this text\n"
         "  --version            show the version\n"
         "  --headless           no window, no audio device, fixed 1/60 s frames\n"
         "  --fullscreen         start on the whole screen (F11 or Alt+Enter switch)\n"
         "  --test-ads           show the test advert canvas for each advert (windowed)\n"
         "  --unpaced            draw windowed frames as fast as they can be drawn\n"
         "  --autoplay[=SKILL]   a bot plays the game, skill from 0 to 1 (default 1)\n"
         "  --frames N           stop after N frames\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --seed N             seed the random source (0 or more)\n"
         "  --data-dir DIR       where saved progress lives\n"
         "  --script FILE        play timed input lines from FILE (at most 16 MB)\n"
         "  --state-out FILE     write a JSON snapshot of the game state at exit\n"
         "  --screenshot FILE    write a PNG of the last frame\n"
         "  --window WxH         window size in pixels, each side up to 8192\n"
         "                       (default 480x800, made smaller to fit the display)\n"
         "  --msaa N             anti-aliasing samples: 0 (off), 2, 4, 8 or 16\n"
         "                       (default 4 on graphics hardware, off on a software renderer)\n"
         "  --safe-area-top N    pixels at the top a notch covers; the pages keep clear\n"
         "  --demo NAME          run an engine demo scene instead of the game\n"
         "  --exercise NAME      let the game exercise itself while it plays (saves: change and\n"
         "                       save settings and the track position every frame, end a run\n"
         "                       with some coins every few seconds, logging each save around\n"
         "                       the call)\n"
         "  --score-server URL   base address of the score server (http or https)\n"
         "script lines (T in seconds since start, X Y in pixels with y upwards):\n"
         "  T down X Y | T move X Y | T up X Y | T tap X Y | T key NAME\n"
         "  T swipe left|right|up|down | T dump FILE | T screenshot FILE | T quit\n";
}
