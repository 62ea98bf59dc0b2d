#pragma once
// A viewport that moves its content with the finger. content is a child of the viewport (the
// scroll view's own rectangle when no viewport is set; give it a Mask to clip). After a release
// the content keeps its velocity, slowing by decelerationRate per second; content pulled past
// its edges springs back within about elasticity seconds (elastic) or stops at them (clamped).
// Code may set content->anchoredPosition at any time.

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

class RectTransform;

class ScrollView : public Component, public PointerHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  Movement movementType = Movement::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vector2 velocity{};

  // How far the content lies outside its allowed range if moved by delta (reference pixels).
  Vector2 Overshoot(Vector2 delta = {}) const;
  void StopMovement() { velocity = {}; }

  void LateUpdate() override;
  bool Drags() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override { dragging_ = false; }

 private:
  RectTransform* View() const;
  void MoveTo(Vector2 position);
  bool dragging_ = false;
  Vector2 dragStartContent_{};
  Vector2 dragStartPointer_{};
  Vector2 previousPosition_{};
};
