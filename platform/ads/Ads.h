#pragma once
// The calls the game makes into an ads mediation service. One provider is installed at start-up;
// on the desktop it is the test-ad provider. Rewarded videos and banners come later.

#include <memory>

class AdsProvider {
 public:
  virtual ~AdsProvider() = default;
  // Shows a full-screen advert; nothing is reported back.
  virtual void ShowInterstitial() = 0;
};

struct Ads {
  // Replaces the provider (nullptr leaves none: every call is a no-op).
  static void SetProvider(std::unique_ptr<AdsProvider> provider);
  static AdsProvider* Provider();
  static void ShowInterstitial();
};
