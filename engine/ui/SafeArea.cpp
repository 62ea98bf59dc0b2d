/*
 * Keeps the element's top edge below the screen's inset by rewriting its size and position on
 * every Update; this relies on the stretched anchors set in Build.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void SafeArea::Update() {
  auto* rect = GetComponent<RectTransform>();
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (!rect || !canvas) return;
  float scale = canvas->scaleFactor();
  float inset = scale > 0 ? static_cast<float>(Screen::safeAreaTop) / scale : 0;
  // With a centred pivot, an inset of 40 makes the element 40 shorter and moves its centre down
  // 20, so the bottom edge stays put.
  rect->sizeDelta = {0, -inset};
  rect->anchoredPosition = {0, -inset / 2};
}

Transform* SafeArea::Build(Transform* parent) {
  GameObject* area = GameObject::Create("SafeArea", parent);
  area->AddComponent<RectTransform>()->Stretch();
  area->AddComponent<SafeArea>()->Update();
  return area->transform;
}
