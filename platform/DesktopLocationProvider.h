#pragma once
// A location provider for machines without positioning: it reports a configured position after
// a configured start-up time (measured on the frame clock), or a failure. Off by default.
// ZORVANE_LOCATION="LATITUDE,LONGITUDE[,START_SECONDS]" switches it on for a run.

#include <string_view>

#include "platform/Location.h"

struct DesktopLocationSettings {
  bool enabled = false;
  float latitude = 0;
  float longitude = 0;
  float startSeconds = 1;
  bool fails = false;

  // Reads the form of ZORVANE_LOCATION; false (settings left off) when it does not parse.
  static bool Parse(std::string_view text, DesktopLocationSettings& out);
  static DesktopLocationSettings FromEnvironment();
};

class DesktopLocationProvider : public LocationProvider {
 public:
  explicit DesktopLocationProvider(DesktopLocationSettings settings = {}) : settings_(settings) {}

  bool isEnabledByUser() const override { return settings_.enabled; }
  void Start() override;
  LocationStatus status() const override;
  LocationData lastData() const override;
  void Stop() override { state_ = LocationStatus::Stopped; }

 private:
  DesktopLocationSettings settings_;
  LocationStatus state_ = LocationStatus::Stopped;
  float startedAt_ = 0;
};
