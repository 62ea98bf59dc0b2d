/*
 * Registers three named UI properties with AnimatedProperty, each with its number of channels and
 * a function that writes them. Each function looks up its component on the target and does nothing
 * when it is absent.
 */
#include "engine/ui/UiAnimatedProperties.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
// Writes channel i of the values into field when its bit is set in the mask.
void Put(float& field, const float* values, unsigned mask, int i) {
  // Mask 5 (binary 101) writes channels 0 and 2 and leaves channel 1 as it was.
  if (mask & (1u << i)) field = values[i];
}

void ApplyAnchoredPosition(GameObject& target, const float* v, unsigned mask) {
  if (auto* rt = target.GetComponent<RectTransform>()) {
    Put(rt->anchoredPosition.x, v, mask, 0);
    Put(rt->anchoredPosition.y, v, mask, 1);
  }
}

void ApplyColor(GameObject& target, const float* v, unsigned mask) {
  if (auto* g = target.GetComponent<Graphic>()) {
    Put(g->color.r, v, mask, 0);
    Put(g->color.g, v, mask, 1);
    Put(g->color.b, v, mask, 2);
    Put(g->color.a, v, mask, 3);
  }
}

// A CanvasGroup takes precedence: when the target has both, the Graphic's own alpha is left alone.
void ApplyAlpha(GameObject& target, const float* v, unsigned mask) {
  if (auto* group = target.GetComponent<CanvasGroup>())
    Put(group->alpha, v, mask, 0);
  else if (auto* g = target.GetComponent<Graphic>())
    Put(g->color.a, v, mask, 0);
}
}  // namespace

void RegisterUiAnimatedProperties() {
  AnimatedProperty::Register({"anchoredPosition", 2, ApplyAnchoredPosition});
  AnimatedProperty::Register({"color", 4, ApplyColor});
  AnimatedProperty::Register({"alpha", 1, ApplyAlpha});
}
