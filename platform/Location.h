#pragma once
// The device's location service as the game sees it. A provider does the work; the desktop has
// no positioning hardware, so its provider reports what it is configured with and is off unless
// configured (see DesktopLocationProvider).

#include <memory>

enum class LocationStatus { Stopped, Initialising, Running, Failed };

struct LocationData {
  float latitude = 0;
  float longitude = 0;
};

class LocationProvider {
 public:
  virtual ~LocationProvider() = default;
  // The player has allowed location services.
  virtual bool isEnabledByUser() const = 0;
  virtual void Start() = 0;
  virtual LocationStatus status() const = 0;
  // The last position; meaningful while running.
  virtual LocationData lastData() const = 0;
  virtual void Stop() = 0;
};

struct LocationService {
  static bool isEnabledByUser() { return Provider().isEnabledByUser(); }
  // Starts with the platform's default accuracy.
  static void Start() { Provider().Start(); }
  static LocationStatus status() { return Provider().status(); }
  static LocationData lastData() { return Provider().lastData(); }
  static void Stop() { Provider().Stop(); }

  // The provider in use; a desktop provider from the environment until one is set.
  static LocationProvider& Provider();
  static void SetProvider(std::unique_ptr<LocationProvider> provider);
};
