#include "platform/ads/TestAdProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

void TestAdProvider::ShowInterstitial() {
  ++shownCount;
  Log::Info("test ad: interstitial shown");
  if (!World::Exists()) return;
  GameObject* holder = GameObject::Create("TestAdPlaceholder");
  DontDestroyOnLoad(holder);
  holder->AddComponent<TestAdPlaceholder>()->showSeconds = showSeconds_;
}

void TestAdPlaceholder::Start() {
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
  if (Time::unscaledTime - shownAt_ >= showSeconds) Destroy(gameObject);
}
