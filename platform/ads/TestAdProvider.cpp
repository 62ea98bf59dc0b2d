#include "platform/ads/TestAdProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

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
  GameObject* backdrop = GameObject::Create("Backdrop", transform);
  backdrop->AddComponent<RectTransform>()->Stretch();
  backdrop->AddComponent<Picture>()->color = {0.25f, 0.25f, 0.28f, 1};
  GameObject* text = GameObject::Create("Text", transform);
  text->AddComponent<RectTransform>()->Stretch(40);
  Label* label = text->AddComponent<Label>();
  label->text = "Test advert";
  label->fontSize = 40;
  label->alignment = TextAnchor::MiddleCenter;
}

void TestAdPlaceholder::LateUpdate() {
  if (Time::unscaledTime - shownAt_ >= showSeconds) Destroy(gameObject);
}
