/*
 * Moves a content rectangle under a dragging pointer and lets it glide or spring back afterwards.
 * OnBeginDrag records where content and pointer started, OnDrag places the content from those, and
 * LateUpdate measures velocity during the drag and uses it after the release. All of them rely on
 * Overshoot, which returns the correction that brings the content back to its edge, and they write
 * through MoveTo, which leaves locked axes alone.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace {
// Pulling past the edge moves the content less and less.
float Rubber(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // Approaches viewSize but never reaches it: a pull of 100 in a view of 100 gives about 35.5.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
         Mathf::Sign(overStretch);
}
}  // namespace

RectTransform* ScrollView::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Vector2 ScrollView::Overshoot(Vector2 delta) const {
  const RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return {};
  Vector2 view = v->size();
  Vector2 size = c->SizeIn(view);
  // With a view 100 high and content 300 high whose top is at the view's top, a delta of -20 puts
  // that top at 80 and the result is +20.
  Vector2 pivotAt = c->PivotIn(view) + delta;
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    float viewSize = axis ? view.y : view.x;
    float contentSize = axis ? size.y : size.x;
    float p = axis ? c->pivot.y : c->pivot.x;
    float at = axis ? pivotAt.y : pivotAt.x;
    float lo = at - contentSize * p, hi = lo + contentSize;
    // Content smaller than the view is held as if it filled the view around its pivot.
    if (contentSize < viewSize) {
      lo -= (viewSize - contentSize) * p;
      hi += (viewSize - contentSize) * (1 - p);
    }
    float o = 0;
    if (axis == 0)
      o = lo > 0 ? -lo : (hi < viewSize ? viewSize - hi : 0);
    else
      o = hi < viewSize ? viewSize - hi : (lo > 0 ? -lo : 0);
    (axis ? offset.y : offset.x) = o;
  }
  if (!horizontal) offset.x = 0;
  if (!vertical) offset.y = 0;
  return offset;
}

void ScrollView::MoveTo(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  c->anchoredPosition = position;
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c) return;
  dragging_ = true;
  velocity = {};
  dragStartContent_ = c->anchoredPosition;
  dragStartPointer_ = e.position;
}

void ScrollView::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v || !dragging_) return;
  Vector2 scale = v->screenScale();
  Vector2 moved{scale.x ? (e.position.x - dragStartPointer_.x) / scale.x : 0,
                scale.y ? (e.position.y - dragStartPointer_.y) / scale.y : 0};
  Vector2 target = dragStartContent_ + moved;
  // The content still stands at its old place, so Overshoot needs the step from there, not the
  // target itself.
  Vector2 over = Overshoot(target - c->anchoredPosition);
  if (movementType == Movement::Elastic) {
    // Back to the edge, then out again by the rubber-band distance of the overshoot.
    if (over.x != 0) target.x += over.x - Rubber(over.x, v->size().x);
    if (over.y != 0) target.y += over.y - Rubber(over.y, v->size().y);
  } else if (movementType == Movement::Clamped) {
    target = target + over;
  }
  MoveTo(target);
}

void ScrollView::LateUpdate() {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return;
  float dt = Time::unscaledDeltaTime;
  // Also keeps the velocity division below from dividing by zero.
  if (dt <= 0) return;
  Vector2 position = c->anchoredPosition;
  Vector2 over = Overshoot();
  if (!dragging_) {
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis ? position.y : position.x;
      float& vel = axis ? velocity.y : velocity.x;
      float o = axis ? over.y : over.x;
      if (movementType == Movement::Elastic && o != 0) {
        // p + o is the edge itself; vel carries over from frame to frame.
        p = Mathf::SmoothDamp(p, p + o, vel, elasticity, dt);
        if (std::fabs(vel) < 1) vel = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, 13.5% of
        // the speed is left after one second.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        p += vel * dt;
      } else {
        vel = 0;
      }
    }
    if (movementType == Movement::Clamped)
      position = position + Overshoot(position - c->anchoredPosition);
    MoveTo(position);
  } else if (inertia) {
    // Blends toward this frame's speed, by a fifth at a dt of 0.02, so one uneven frame does not
    // decide the throw.
    Vector2 now = (c->anchoredPosition - previousPosition_) / dt;
    velocity = Vector2::Lerp(velocity, now, dt * 10);
  }
  previousPosition_ = c->anchoredPosition;
}
