/*
 * Resolves anchors, pivot and size against a parent's size, and tests or converts screen points
 * with the rectangle last computed by the UI pass.
 */
#include "engine/ui/RectTransform.h"

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 newSize) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = newSize;
}

void RectTransform::Stretch(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {-2 * margin, -2 * margin};
}

// Anchors 0 and 1 in a parent 400 wide with a sizeDelta of -20 give 380.
Vector2 RectTransform::SizeIn(Vector2 parent) const {
  return {(anchorMax.x - anchorMin.x) * parent.x + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parent.y + sizeDelta.y};
}

Vector2 RectTransform::PivotIn(Vector2 parent) const {
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {ax * parent.x + anchoredPosition.x, ay * parent.y + anchoredPosition.y};
}

// The left and lower edges belong to the rectangle, the right and upper ones do not, so neighbours
// sharing an edge never both contain a point.
bool RectTransform::Contains(Vector2 p) const {
  return p.x >= screen_.x && p.y >= screen_.y && p.x < screen_.x + screen_.width &&
         p.y < screen_.y + screen_.height;
}

Vector2 RectTransform::ScreenToLocal(Vector2 p) const {
  return {scale_.x != 0 ? (p.x - screen_.x) / scale_.x : 0,
          scale_.y != 0 ? (p.y - screen_.y) / scale_.y : 0};
}
