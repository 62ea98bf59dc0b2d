/*
 * Computes how many screen pixels a reference pixel takes and keeps the list of enabled canvases,
 * in the order they were enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

float Canvas::ScaleFor(float w, float h) const {
  // An empty screen or reference would divide by zero or take the log of zero, so the scale falls
  // back to 1.
  if (referenceSize.x <= 0 || referenceSize.y <= 0 || w <= 0 || h <= 0) return 1;
  if (fitInside) return std::min(w / referenceSize.x, h / referenceSize.y);
  // Blend in log space so that doubling the width and halving the height cancel out.
  float byWidth = std::log2(w / referenceSize.x), byHeight = std::log2(h / referenceSize.y);
  // For 960 x 800 against 480 x 800 the logs are 1 and 0; halfway gives 2^0.5, about 1.41.
  float t = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(byWidth + (byHeight - byWidth) * t);
}

float Canvas::scaleFactor() const {
  return ScaleFor(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
}

void Canvas::OnEnable() {
  Registry().push_back(this);
}

void Canvas::OnDisable() {
  auto& list = Registry();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Canvas*>& Canvas::Enabled() {
  return Registry();
}
