/*
 * Passes the static advert calls on to one owned provider and drops them while there is none.
 */
#include "platform/ads/Ads.h"

namespace {
std::unique_ptr<AdsProvider>& Current() {
  static std::unique_ptr<AdsProvider> provider;
  return provider;
}
}  // namespace

void Ads::SetProvider(std::unique_ptr<AdsProvider> provider) {
  Current() = std::move(provider);
}

// Ownership stays here: the pointer is good only until the next SetProvider.
AdsProvider* Ads::Provider() {
  return Current().get();
}

void Ads::ShowInterstitial() {
  if (AdsProvider* provider = Current().get()) provider->ShowInterstitial();
}

void Ads::ShowRewardedVideo(RewardedClosed onClosed) {
  if (AdsProvider* provider = Current().get()) provider->ShowRewardedVideo(std::move(onClosed));
}
