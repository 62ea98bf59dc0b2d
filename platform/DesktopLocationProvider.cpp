/*
 * Turns a configured text into a fixed position and presents it as a service that needs time to
 * start. There is no timer: Start notes the time, and status works out on each call whether the
 * start-up time has passed. state_ itself therefore stays Initialising while Running is reported,
 * so lastData asks status instead of reading it.
 */
#include "platform/DesktopLocationProvider.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
// The whole trimmed text must be the number: "12.5x" fails because reading stops before the end.
// from_chars also accepts "inf" and "nan", which isfinite turns down.
bool ParseFloat(const std::string& text, float& out) {
  std::string trimmed = Format::Trim(text);
  const char* end = trimmed.data() + trimmed.size();
  auto result = std::from_chars(trimmed.data(), end, out);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}
}  // namespace

// Fills a local first, so out is untouched on failure: "48.5,200" is refused because 200 is beyond
// 180. With two parts startSeconds keeps its default of 1.
bool DesktopLocationSettings::Parse(std::string_view text, DesktopLocationSettings& out) {
  std::vector<std::string> parts = Format::Split(text, ',');
  DesktopLocationSettings parsed;
  if (parts.size() < 2 || parts.size() > 3) return false;
  if (!ParseFloat(parts[0], parsed.latitude) || !ParseFloat(parts[1], parsed.longitude))
    return false;
  if (std::fabs(parsed.latitude) > 90 || std::fabs(parsed.longitude) > 180) return false;
  if (parts.size() == 3 && (!ParseFloat(parts[2], parsed.startSeconds) || parsed.startSeconds < 0))
    return false;
  parsed.enabled = true;
  out = parsed;
  return true;
}

DesktopLocationSettings DesktopLocationSettings::FromEnvironment() {
  DesktopLocationSettings settings;
  const char* text = std::getenv("ZORVANE_LOCATION");
  if (text && *text && !Parse(text, settings))
    Log::Warning(std::string("ZORVANE_LOCATION is not LATITUDE,LONGITUDE[,START_SECONDS]: ") +
                 text + "; location stays off");
  return settings;
}

void DesktopLocationProvider::Start() {
  if (!settings_.enabled || settings_.fails) {
    state_ = LocationStatus::Failed;
    return;
  }
  state_ = LocationStatus::Initialising;
  startedAt_ = Time::unscaledTime;
}

LocationStatus DesktopLocationProvider::status() const {
  if (state_ == LocationStatus::Initialising &&
      Time::unscaledTime - startedAt_ >= settings_.startSeconds)
    return LocationStatus::Running;
  return state_;
}

LocationData DesktopLocationProvider::lastData() const {
  // 0, 0 is also a real position, so callers have to check status to tell the two apart.
  if (status() != LocationStatus::Running) return {};
  return {settings_.latitude, settings_.longitude};
}
