/*
 * Answers advert calls either at once with a log line or through a placeholder object that covers
 * the screen for a set time. The provider counts the request and hands the callback to the
 * placeholder, which times itself and reports back. A rewarded callback can therefore run before
 * ShowRewardedVideo returns or some frames later, and callers must cope with both.
 */
#include "platform/ads/TestAdProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace {
// The holder survives a scene change, so a load during the advert does not lose the callback.
void ShowCanvas(float seconds, RewardedClosed onClosed) {
  GameObject* holder = GameObject::Create("TestAdPlaceholder");
  DontDestroyOnLoad(holder);
  auto* placeholder = holder->AddComponent<TestAdPlaceholder>();
  placeholder->showSeconds = seconds;
  placeholder->onClosed = std::move(onClosed);
}
}  // namespace

void TestAdProvider::Note(const std::string& line) {
  lastEvent = line;
  Log::Info("test ad: " + line);
}

void TestAdProvider::ShowInterstitial() {
  ++shownCount;
  if (!showCanvas_ || !World::Exists()) {
    Note("interstitial completed at once, nothing shown");
    return;
  }
  Note("interstitial shown");
  // With no callback the same placeholder serves an interstitial and reports nothing when it goes.
  ShowCanvas(showSeconds_, nullptr);
}

void TestAdProvider::ShowRewardedVideo(RewardedClosed onClosed) {
  ++rewardedCount;
  if (!showCanvas_ || !World::Exists()) {
    ++rewardedCompleted;
    Note("rewarded video completed at once, nothing shown");
    if (onClosed) onClosed(true, kAdvertiser);
    return;
  }
  Note("rewarded video shown");
  // Counted as completed when it is shown: the canvas always plays to its end.
  ++rewardedCompleted;
  ShowCanvas(showSeconds_, std::move(onClosed));
}

void TestAdPlaceholder::Start() {
  // Real time, so a time scale of 0 does not hold the advert on screen.
  shownAt_ = Time::unscaledTime;
  // A canvas of its own above every page: it covers the game and takes every press.
  auto* canvas = gameObject->AddComponent<Canvas>();
  canvas->sortingOrder = 1000;
  gameObject->AddComponent<RectTransform>()->Stretch();
  UiBuild::Panel(UiBuild::Filling("Backdrop", transform), {0.25f, 0.25f, 0.28f, 1});
  UiBuild::Text(UiBuild::Filling("Text", transform, 40), "Test advert", Fonts::Default(), 40,
                TextAnchor::MiddleCenter);
}

void TestAdPlaceholder::LateUpdate() {
  if (Time::unscaledTime - shownAt_ < showSeconds) return;
  Destroy(gameObject);
  // Moved to a local and cleared before the call, so it runs at most once and does not depend on
  // this component while it runs.
  RewardedClosed closed = std::move(onClosed);
  onClosed = nullptr;
  if (closed) closed(true, TestAdProvider::kAdvertiser);
}
