#pragma once
// The rectangle of a UI element inside its parent's rectangle. Anchors are fractions of the
// parent's size, the pivot a fraction of the element's own; anchoredPosition places the pivot
// relative to the anchors and sizeDelta is the size beyond the anchors' span (the size itself
// when both anchors are equal). Units are reference pixels of the canvas. The object's
// transform localScale (x, y) scales the element about its pivot.
// The UI pass fills the computed part each frame; between passes it holds the last values.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Overlay.h"

class Graphic;
class ListLayout;
class Mask;
class CanvasGroup;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};

  // Anchors at a single point with this size.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);
  // Anchors at the parent's corners, inset by margin on every side.
  void Stretch(float margin = 0);

  // Size in reference pixels inside a parent of parentSize; and the pivot's place there.
  Vector2 SizeIn(Vector2 parentSize) const;
  Vector2 PivotIn(Vector2 parentSize) const;

  // Last computed: own size (reference pixels), the screen rectangle and scale.
  Vector2 size() const { return size_; }
  OverlayRect screenRect() const { return screen_; }
  Vector2 screenScale() const { return scale_; }
  bool Contains(Vector2 screenPoint) const;
  // A screen point in reference pixels from the rectangle's lower-left corner.
  Vector2 ScreenToLocal(Vector2 screenPoint) const;

 private:
  friend class UiSystem;
  Vector2 size_{100, 100};
  OverlayRect screen_;
  Vector2 scale_{1, 1};
};
