/*
 * Maps a pointer position along the width to a value, then moves the fill and handle anchors to
 * match.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float v, bool notify) {
  // Ordering the bounds keeps Clamp valid even when minValue exceeds maxValue.
  v = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  // Holding the pointer still therefore notifies nobody.
  if (v == value_) return;
  value_ = v;
  // Runs before the callback, so the handler sees the fill and handle already in place.
  Update();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::Update() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::Follow(Vector2 p) {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!interactable || !rt || rt->size().x <= 0) return;
  float t = Mathf::Clamp01(rt->ScreenToLocal(p).x / rt->size().x);
  SetValue(minValue + (maxValue - minValue) * t);
}
