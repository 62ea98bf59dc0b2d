/*
 * Turns a press and release on the element into calls of the bound methods, and keeps the target
 * graphic's tint matching the button's state.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void Button::AddListener(Component* target, std::string method, Value argument) {
  onClick.push_back({target, std::move(method), std::move(argument)});
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyTint();
}

void Button::Update() {
  // Reapplied every frame because interactable and the colours are public fields, and because
  // OnDisable and OnPointerCancel clear pressed_ without retinting.
  ApplyTint();
}

void Button::OnDisable() {
  pressed_ = false;
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData& e) {
  if (!interactable) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& e) {
  bool wasPressed = pressed_;
  pressed_ = false;
  ApplyTint();
  const RectTransform* rt = GetComponent<RectTransform>();
  // The press has already ended above, so a release outside the rectangle drops it without a call.
  // With no RectTransform, any position counts as inside.
  if (!wasPressed || !interactable || !isActiveAndEnabled() || (rt && !rt->Contains(e.position)))
    return;
  // A bound method may disable or destroy this button; call from a copy.
  std::vector<MethodCall> calls = onClick;
  for (const MethodCall& call : calls) call.Invoke();
}
