/*
 * Runs the static LocationService against the desktop provider, with the clock and the environment
 * variable set by hand in place of real time and real configuration. The provider belongs to the
 * whole process, so each test that uses the service installs its own first. SetProvider(nullptr)
 * brings back the default one, which takes its settings from the environment.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "platform/DesktopLocationProvider.h"
#include "platform/Location.h"

TEST(Location, DesktopServiceIsOffByDefault) {
  unsetenv("ZORVANE_LOCATION");
  LocationService::SetProvider(nullptr);
  EXPECT_FALSE(LocationService::isEnabledByUser());
  LocationService::Start();
  // Starting a service that is switched off fails at once, without passing through Initialising.
  // Stop then clears the failure.
  EXPECT_EQ(LocationService::status(), LocationStatus::Failed);
  LocationService::Stop();
  EXPECT_EQ(LocationService::status(), LocationStatus::Stopped);
}

TEST(Location, ConfiguredProviderInitialisesThenReportsItsPosition) {
  Time::Reset();
  DesktopLocationSettings settings;
  settings.enabled = true;
  settings.latitude = 21.03f;
  settings.longitude = 105.85f;
  settings.startSeconds = 2;
  LocationService::SetProvider(std::make_unique<DesktopLocationProvider>(settings));
  EXPECT_TRUE(LocationService::isEnabledByUser());
  EXPECT_EQ(LocationService::status(), LocationStatus::Stopped);
  LocationService::Start();
  EXPECT_EQ(LocationService::status(), LocationStatus::Initialising);
  // No frame runs here: the status follows the clock when asked. With a start time of 2, 1.9 is
  // still too early and exactly 2.0 is enough.
  Time::unscaledTime = 1.9f;
  EXPECT_EQ(LocationService::status(), LocationStatus::Initialising);
  Time::unscaledTime = 2.0f;
  EXPECT_EQ(LocationService::status(), LocationStatus::Running);
  EXPECT_FLOAT_EQ(LocationService::lastData().latitude, 21.03f);
  EXPECT_FLOAT_EQ(LocationService::lastData().longitude, 105.85f);
  LocationService::Stop();
  EXPECT_EQ(LocationService::status(), LocationStatus::Stopped);

  settings.fails = true;
  LocationService::SetProvider(std::make_unique<DesktopLocationProvider>(settings));
  LocationService::Start();
  // The failure shows immediately, although startSeconds is still 2.
  EXPECT_EQ(LocationService::status(), LocationStatus::Failed);
  Time::Reset();
  LocationService::SetProvider(nullptr);
}

TEST(Location, EnvironmentSettingSwitchesTheProviderOn) {
  struct Case {
    const char* text;
    bool parses;
    float latitude = 0, longitude = 0, startSeconds = 0;
  };
  // Two numbers leave the start time at 1, and spaces around numbers are accepted. 91 and 181 lie
  // just past the ends of latitude and longitude.
  const std::vector<Case> cases = {
      {"21.03,105.85", true, 21.03f, 105.85f, 1},
      {" -33.9 , 18.4 , 0 ", true, -33.9f, 18.4f, 0},
      {"21,03,105,85", false},  // decimal commas
      {"91,0", false},
      {"0,181", false},
      {"abc,1", false},
      {"1", false},
      {"1,2,-1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Fresh for each case, so a rejected text must leave enabled at false.
    DesktopLocationSettings settings;
    EXPECT_EQ(DesktopLocationSettings::Parse(c.text, settings), c.parses);
    EXPECT_EQ(settings.enabled, c.parses);
    if (!c.parses) continue;
    EXPECT_FLOAT_EQ(settings.latitude, c.latitude);
    EXPECT_FLOAT_EQ(settings.longitude, c.longitude);
    EXPECT_FLOAT_EQ(settings.startSeconds, c.startSeconds);
  }
  setenv("ZORVANE_LOCATION", "48.85,2.35,0", 1);
  LocationService::SetProvider(nullptr);
  EXPECT_TRUE(LocationService::isEnabledByUser());
  unsetenv("ZORVANE_LOCATION");
  // Repeated after the variable is gone, so the provider configured from it doesn't stay for later
  // tests.
  LocationService::SetProvider(nullptr);
}
