#pragma once
// The root of a UI tree. Its rectangle is the screen, measured in reference pixels: the
// 480 x 800 reference is scaled to the window, blending between matching the width (0) and the
// height (1) the way the game's pages were laid out. Canvases draw in sortingOrder, then in the
// order they were enabled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Canvas : public Component {
 public:
  Vector2 referenceSize{480, 800};
  float matchWidthOrHeight = 0.5f;
  // In place of the blend, the reference fits inside the screen whole (the smaller scale), so the
  // canvas is never narrower or shorter than the reference: a page laid out on 480 x 800 keeps
  // its parts apart on a wide window or a tablet as on a tall phone.
  bool fitInside = false;
  int sortingOrder = 0;

  // Screen pixels per reference pixel for a screen of this size.
  float ScaleFor(float screenWidth, float screenHeight) const;
  float scaleFactor() const;  // for the current Screen

  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<Canvas*>& Enabled();
};

// Fades and shields a whole subtree: alpha multiplies every graphic below; with blocksRaycasts
// off nothing below takes the pointer.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
};

// Cuts the drawing of its children (and their hits) to its own rectangle.
class Mask : public Component {};
