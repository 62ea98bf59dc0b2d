#pragma once
// The calls the game makes into an ads mediation service. One provider is installed at start-up;
// on the desktop it is the test-ad provider. Banners come later.

#include <functional>
#include <memory>
#include <string>

// Called on the game thread once a rewarded video has closed: whether it was watched to the end,
// and who served it.
using RewardedClosed = std::function<void(bool completed, const std::string& advertiser)>;

class AdsProvider {
 public:
  virtual ~AdsProvider() = default;
  // Shows a full-screen advert; nothing is reported back.
  virtual void ShowInterstitial() = 0;
  // Shows a rewarded video and reports its end to onClosed (once).
  virtual void ShowRewardedVideo(RewardedClosed onClosed) = 0;
};

struct Ads {
  // Replaces the provider (nullptr leaves none: every call is a no-op, and no video closes).
  static void SetProvider(std::unique_ptr<AdsProvider> provider);
  static AdsProvider* Provider();
  static void ShowInterstitial();
  static void ShowRewardedVideo(RewardedClosed onClosed);
};
