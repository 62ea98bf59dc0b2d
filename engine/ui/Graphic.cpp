/*
 * Holds what the drawn elements share: the final colour, the textured quad, and the call of a
 * method by name on a component.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/PointerHandler.h"

Color Graphic::DrawColor(const UiDrawContext& context) const {
  // Alphas multiply: 0.5 in the colour, the tint and the group gives 0.125.
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * context.alpha};
}

void Graphic::AddQuad(UiDrawContext& c, const Texture* texture, float x0, float y0, float x1,
                      float y1, float u0, float v0, float u1, float v1, Color bottom, Color top) {
  c.overlay.Batch(texture, c.clipped, c.clip);
  // Corners run around from the lower left with y pointing up; v0 belongs to the bottom edge.
  const OverlayVertex corners[4] = {{{x0, y0}, {u0, v0}, bottom},
                                    {{x1, y0}, {u1, v0}, bottom},
                                    {{x1, y1}, {u1, v1}, top},
                                    {{x0, y1}, {u0, v1}, top}};
  c.overlay.Quad(corners);
}

void MethodCall::Invoke() const {
  Invoke(argument);
}

void MethodCall::Invoke(const Value& value) const {
  // Without a live target the call does nothing.
  if (Component* c = target.Get()) c->CallMethod(method, value);
}
