#pragma once
// The desktop's stand-in for an ads service: an interstitial is a full-screen grey placeholder
// over the game for a moment of real time, and a log line.

#include "engine/core/Component.h"
#include "platform/ads/Ads.h"

class TestAdProvider : public AdsProvider {
 public:
  explicit TestAdProvider(float showSeconds = 1.5f) : showSeconds_(showSeconds) {}
  void ShowInterstitial() override;
  int shownCount = 0;

 private:
  float showSeconds_;
};

// Lives on a persistent object while the placeholder is on screen, then removes its object.
class TestAdPlaceholder : public Component {
 public:
  float showSeconds = 1.5f;
  void Start() override;
  void LateUpdate() override;

 private:
  float shownAt_ = 0;
};
