#pragma once
// Runs the UI in the frame: at the start it routes this frame's pointer events to the
// elements hit in the last drawn frame; in the render phase it lays out every enabled canvas
// (rectangles, list layouts) and draws it into the overlay in hierarchy order, children over
// their parents, later siblings over earlier ones.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Overlay.h"
#include "engine/ui/PointerHandler.h"

class Canvas;
class Graphic;
class RectTransform;
class Transform;

class UiSystem : public WorldSystem {
 public:
  // The system of the current world, added on first use.
  static UiSystem& Get();

  void BeginFrame() override;
  void Render() override;
  void ComponentFreed(Component& component) override;

  // Lays out and draws now (also what Render does).
  void Draw();
  // The top-most element with a hit-testable graphic under the point, or nullptr.
  RectTransform* HitTest(Vector2 screenPoint) const;

  Overlay* overlay = &Overlay::Main();
  // Movement before a press turns into a drag, in reference pixels.
  float dragThreshold = 10;

 private:
  struct Frame {
    Vector2 size, origin, scale;
    bool clipped;
    OverlayRect clip;
    float alpha;
    bool blocks;
  };
  struct Hit {
    Graphic* graphic;
    RectTransform* rect;
    bool clipped;
    OverlayRect clip;
  };
  void Visit(Transform& node, const Frame& parent, float canvasScale);
  void Press(Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position);
  PointerHandler* Pressed() const;
  Component* FindHandler(GameObject* from, bool wantDrag) const;

  std::vector<Hit> hits_;
  std::vector<Canvas*> order_;
  Ref<Component> pressed_;
  Ref<Component> dragTarget_;
  bool dragging_ = false;
  bool pressedThisFrame_ = false;
  Vector2 pressPosition_, lastPosition_;
  float lastCanvasScale_ = 1;
};
