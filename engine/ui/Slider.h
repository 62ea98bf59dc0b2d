#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's width.
// The fill rectangle's right anchor and the handle's anchors follow the value.

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

class RectTransform;

class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0, maxValue = 1;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  bool interactable = true;
  // Called with the new value (float) whenever it changes.
  MethodCall onValueChanged;

  float value() const { return value_; }
  // Clamps; calls onValueChanged when the value changed and notify is set.
  void SetValue(float v, bool notify = true);
  float normalizedValue() const;

  void Update() override;
  void OnPointerDown(const PointerEventData& e) override { Follow(e.position); }
  void OnPointerHeld(const PointerEventData& e) override { Follow(e.position); }
  bool KeepsPointer() const override { return true; }

 private:
  void Follow(Vector2 screenPoint);
  float value_ = 0;
};
