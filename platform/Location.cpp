/*
 * Holds the single provider that the static location calls go through, creating it on first use.
 */
#include "platform/Location.h"

#include "platform/DesktopLocationProvider.h"

namespace {
std::unique_ptr<LocationProvider>& Current() {
  static std::unique_ptr<LocationProvider> provider;
  return provider;
}
}  // namespace

LocationProvider& LocationService::Provider() {
  if (!Current())
    Current() =
        std::make_unique<DesktopLocationProvider>(DesktopLocationSettings::FromEnvironment());
  return *Current();
}

// Destroys the previous provider, which ends references from Provider(); after a null one the next
// call builds a desktop provider.
void LocationService::SetProvider(std::unique_ptr<LocationProvider> provider) {
  Current() = std::move(provider);
}
