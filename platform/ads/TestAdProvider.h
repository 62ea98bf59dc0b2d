#pragma once
// The desktop's stand-in for an ads service. There is no advert network here, so by default an
// advert completes at once and shows nothing but a log line; with showCanvas (the --test-ads
// option in a window) it is a full-screen grey canvas over the game for a moment of real time,
// and a rewarded video reports completion when its canvas goes.

#include <string>

#include "engine/core/Component.h"
#include "platform/ads/Ads.h"

class TestAdProvider : public AdsProvider {
 public:
  explicit TestAdProvider(bool showCanvas = false, float showSeconds = 1.5f)
      : showCanvas_(showCanvas), showSeconds_(showSeconds) {}
  void ShowInterstitial() override;
  void ShowRewardedVideo(RewardedClosed onClosed) override;

  static constexpr const char* kAdvertiser = "TestAds";
  int shownCount = 0;         // interstitials asked for
  int rewardedCount = 0;      // rewarded videos asked for
  int rewardedCompleted = 0;  // of those, reported as watched to the end
  std::string lastEvent;      // the last log line, for the snapshot
  bool showCanvas() const { return showCanvas_; }

 private:
  void Note(const std::string& line);
  bool showCanvas_;
  float showSeconds_;
};

// Lives on a persistent object while the canvas is on screen, then removes its object and, for a
// rewarded video, reports the video watched.
class TestAdPlaceholder : public Component {
 public:
  float showSeconds = 1.5f;
  RewardedClosed onClosed;
  void Start() override;
  void LateUpdate() override;

 private:
  float shownAt_ = 0;
};
