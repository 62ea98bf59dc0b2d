#include "platform/ads/TestAdProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Overlay.h"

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
}

void TestAdPlaceholder::LateUpdate() {
  if (Time::unscaledTime - shownAt_ >= showSeconds) {
    Destroy(gameObject);
    return;
  }
  // Added after the UI has laid out its frame, so it covers everything.
  float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  Color grey{0.25f, 0.25f, 0.28f, 1};
  OverlayVertex corners[4] = {{{0, 0}, {0, 0}, grey},
                              {{w, 0}, {1, 0}, grey},
                              {{w, h}, {1, 1}, grey},
                              {{0, h}, {0, 1}, grey}};
  Overlay& overlay = Overlay::Main();
  overlay.Batch(nullptr, false, {});
  overlay.Quad(corners);
}
