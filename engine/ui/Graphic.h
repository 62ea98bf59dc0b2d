#pragma once
// Anything the UI draws. color is the element's own colour (animators fade it); tint is set by
// the button that owns the element; the canvas group's alpha multiplies both.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Overlay.h"

class RectTransform;
class Texture;

struct UiDrawContext {
  Overlay& overlay;
  const RectTransform& rect;
  bool clipped;
  OverlayRect clip;
  float alpha;        // of the enclosing groups
  float canvasScale;  // screen pixels per reference pixel
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  Color tint = Color::white();
  // Takes part in hit-testing.
  bool raycastTarget = true;

  virtual void Draw(UiDrawContext& context) {}
  Color DrawColor(const UiDrawContext& context) const;

 protected:
  // An axis-aligned quad from (x0, y0) to (x1, y1) in screen pixels; colours bottom and top.
  static void AddQuad(UiDrawContext& context, const Texture* texture, float x0, float y0, float x1,
                      float y1, float u0, float v0, float u1, float v1, Color bottom, Color top);
};
