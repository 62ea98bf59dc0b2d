#pragma once
// A pressable element. A release over the button after a press on it calls every bound method
// by name. A button that is not interactable keeps its disabled colour and takes the press
// without acting on it, so nothing under it reacts either.

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by state; none: the object's own graphic
  Color normalColor = Color::white();
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  std::vector<MethodCall> onClick;

  void AddListener(Component* target, std::string method, Value argument = {});
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerCancel() override { pressed_ = false; }

 private:
  void ApplyTint();
  bool pressed_ = false;
};

// A hit area that forwards the raw pointer by method name: down, every frame while held (or
// dragged), and up. Draws nothing; used under the HUD to read swipes and taps.
class TouchArea : public Graphic, public PointerHandler {
 public:
  MethodCall onDown, onHeld, onUp;
  void OnPointerDown(const PointerEventData& e) override { onDown.Invoke(); }
  void OnPointerHeld(const PointerEventData& e) override { onHeld.Invoke(); }
  void OnPointerUp(const PointerEventData& e) override { onUp.Invoke(); }
  bool KeepsPointer() const override { return true; }
};
