/*
 * Lays out and draws the canvases, and turns pointer events into calls on PointerHandler
 * components. Draw walks the canvas trees through Visit, which hands a Frame of size, origin,
 * scale, clip and alpha down to the children and records hits in drawing order. BeginFrame feeds
 * Press, Move and Release; Press searches those recorded hits, so a press is judged by the
 * rectangles of the last Draw. One press is followed at a time, through pressed_, dragTarget_ and
 * dragging_.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/app/Input.h"
#include "engine/app/Snapshot.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiAnimatedProperties.h"

namespace {
// Rectangles that do not meet give zero width or height, not a negative one: x 0 to 100 against x
// 60 to 160 leaves 60 to 100. Inside then holds for no point, because it leaves out the right and
// bottom edges.
OverlayRect Intersect(OverlayRect a, OverlayRect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
bool Inside(OverlayRect r, Vector2 p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}
}  // namespace

// The properties and the snapshot section are registered just when the current world has no
// UiSystem yet, before it is added.
UiSystem& UiSystem::Get() {
  World& world = World::Current();
  if (UiSystem* existing = world.GetSystem<UiSystem>()) return *existing;
  RegisterUiAnimatedProperties();
  // State dumps list the texts on screen, so scripted runs can check what a page shows.
  StateSnapshot::AddSection("ui", [](nlohmann::json& section) {
    section["labels"] = nlohmann::json::array();
    for (Canvas* canvas : Canvas::Enabled()) {
      if (!canvas->gameObject->activeInHierarchy()) continue;
      std::vector<Label*> labels;
      canvas->gameObject->GetComponentsInChildren<Label>(labels);
      for (Label* label : labels)
        if (label->enabled() && !label->text.empty())
          section["labels"].push_back(
              {{"object", label->gameObject->name}, {"text", label->shownText()}});
    }
  });
  return world.AddSystem<UiSystem>();
}

// ---- layout and drawing ----

void UiSystem::Render() {
  PhaseTimer timer(FramePhase::Ui);
  Draw();
}

void UiSystem::Draw() {
  // A full text atlas empties itself while drawing; the labels drawn before it must redo.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Compared again after the pass: an unchanged generation means no glyphs were dropped, so the
    // first pass stands. Otherwise overlay and hits are rebuilt once more, and two passes are the
    // limit.
    uint64_t generation = TextShaper::Shared().atlas().generation();
    overlay->Clear();
    hits_.clear();
    order_ = Canvas::Enabled();
    // Insertion sort: stable like stable_sort, but without its buffer on every frame.
    for (size_t i = 1; i < order_.size(); ++i)
      for (size_t j = i; j > 0 && order_[j - 1]->sortingOrder > order_[j]->sortingOrder; --j)
        std::swap(order_[j - 1], order_[j]);
    for (Canvas* canvas : order_) {
      if (!canvas->gameObject->activeInHierarchy()) continue;
      // A canvas inside another one is drawn as part of it.
      if (Transform* up = canvas->transform->parent();
          up && up->gameObject->GetComponentInParent<Canvas>())
        continue;
      float s = canvas->scaleFactor();
      lastCanvasScale_ = s;
      Vector2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
      // Sizes inside a canvas are in reference units: a 1920 pixel wide screen at scale 1.5 gives
      // a root 1280 wide. The root starts unclipped, opaque and open to hits.
      Frame root{screen / s, {0, 0}, {s, s}, false, {}, 1, true};
      if (RectTransform* rt = canvas->GetComponent<RectTransform>()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        rt->anchoredPosition = {0, 0};
        rt->pivot = {0, 0};
        rt->size_ = root.size;
        rt->screen_ = {0, 0, screen.x, screen.y};
        rt->scale_ = root.scale;
      }
      for (Transform* child : canvas->transform->children()) Visit(*child, root, s);
    }
    if (generation == TextShaper::Shared().atlas().generation()) break;
  }
}

void UiSystem::Visit(Transform& node, const Frame& parent, float canvasScale) {
  GameObject& object = *node.gameObject;
  if (!object.activeSelf()) return;
  RectTransform* rt = object.GetComponent<RectTransform>();
  // An object without a RectTransform ends the walk here, so its children are not drawn either.
  if (!rt) return;
  ListLayout* list = object.GetComponent<ListLayout>();
  // Must come before SizeIn, which reads the rectangle for this frame.
  if (list && list->enabled()) list->FitContent(*rt);

  Vector2 size = rt->SizeIn(parent.size);
  Vector2 pivotAt = rt->PivotIn(parent.size);
  Vector2 scale{parent.scale.x * node.localScale.x, parent.scale.y * node.localScale.y};
  // The pivot is placed with the parent's scale, the size with the node's own. With parent origin
  // 100 and scale 2, a pivot at 50 lands on 200; a node 40 wide with pivot 0.5 and local scale 1.5
  // is drawn at scale 3, from 140 to 260.
  Vector2 screenPivot{parent.origin.x + pivotAt.x * parent.scale.x,
                      parent.origin.y + pivotAt.y * parent.scale.y};
  Vector2 origin{screenPivot.x - size.x * rt->pivot.x * scale.x,
                 screenPivot.y - size.y * rt->pivot.y * scale.y};
  rt->size_ = size;
  rt->scale_ = scale;
  rt->screen_ = {origin.x, origin.y, size.x * scale.x, size.y * scale.y};

  Frame here{size, origin, scale, parent.clipped, parent.clip, parent.alpha, parent.blocks};
  if (CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
    // Groups multiply down the tree: 0.5 inside 0.5 draws at 0.25. Once a group stops blocking
    // raycasts, a group below it cannot turn them on again.
    here.alpha *= group->alpha;
    here.blocks = here.blocks && group->blocksRaycasts;
  }
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->enabled()) continue;
    UiDrawContext context{*overlay, *rt, here.clipped, here.clip, here.alpha, canvasScale};
    graphic->Draw(context);
    if (graphic->raycastTarget && here.blocks)
      hits_.push_back({graphic, rt, here.clipped, here.clip});
  }
  // Set after the object's own graphics are drawn, so the mask clips its children and not itself.
  // Nested masks narrow the clip to their common part.
  if (Mask* mask = object.GetComponent<Mask>(); mask && mask->enabled()) {
    here.clip = here.clipped ? Intersect(here.clip, rt->screen_) : rt->screen_;
    here.clipped = true;
  }
  // Runs before the children are visited, since Visit reads their rectangles.
  if (list && list->enabled()) list->Arrange(*rt);
  for (Transform* child : node.children()) Visit(*child, here, canvasScale);
}

void UiSystem::ComponentFreed(Component& component) {
  // The hits hold raw pointers from one Draw to the next, so a freed graphic or rectangle must
  // leave the list before the next HitTest.
  hits_.erase(
      std::remove_if(hits_.begin(), hits_.end(),
                     [&](const Hit& h) { return h.graphic == &component || h.rect == &component; }),
      hits_.end());
}

RectTransform* UiSystem::HitTest(Vector2 p) const {
  // Walked backwards, because the graphic drawn last lies on top. The active state is asked again,
  // as it may have changed since the hits were recorded.
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    if (!it->graphic->isActiveAndEnabled()) continue;
    if (it->clipped && !Inside(it->clip, p)) continue;
    if (it->rect->Contains(p)) return it->rect;
  }
  return nullptr;
}

// ---- pointer routing ----

Component* UiSystem::FindHandler(GameObject* from, bool wantDrag) const {
  // Climbs from the object towards the root and stops after the first object with a Canvas, whose
  // own components are still tried.
  for (Transform* t = from ? from->transform : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject->components()) {
      auto* handler = dynamic_cast<PointerHandler*>(c.get());
      if (!handler || !c->isActiveAndEnabled()) continue;
      if (!wantDrag || handler->Drags()) return c.get();
    }
    if (t->gameObject->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

PointerHandler* UiSystem::Pressed() const {
  return dynamic_cast<PointerHandler*>(pressed_.Get());
}

void UiSystem::BeginFrame() {
  pressedThisFrame_ = false;
  for (const InputEvent& e : Input::eventsThisFrame()) {
    if (e.kind == InputEvent::Kind::PointerDown) Press(e.position);
    if (e.kind == InputEvent::Kind::PointerMove) Move(e.position);
    if (e.kind == InputEvent::Kind::PointerUp) Release(e.position);
  }
  if (PointerHandler* held = Pressed();
      held && !dragging_ && !pressedThisFrame_ && Input::GetMouseButton(0)) {
    Vector2 at(Input::mousePosition().x, Input::mousePosition().y);
    // Sent while the button stays down without a drag, but not in the frame of the press itself.
    // Move may already have advanced lastPosition_ this frame, so the delta holds just the rest.
    held->OnPointerHeld({at, pressPosition_, at - lastPosition_});
    lastPosition_ = at;
  }
}

void UiSystem::Press(Vector2 p) {
  // A press still open is finished first, so its handler gets its closing call before the new one
  // replaces it.
  if (Pressed()) Release(lastPosition_);
  RectTransform* hit = HitTest(p);
  Component* handler = hit ? FindHandler(hit->gameObject, false) : nullptr;
  InputField::PointerPressed(handler);
  pressed_ = handler;
  // The search starts at the pressed object, so a handler that drags can be its own target;
  // otherwise an ancestor may take the drag over.
  dragTarget_ = handler ? FindHandler(handler->gameObject, true) : nullptr;
  dragging_ = false;
  pressedThisFrame_ = true;
  pressPosition_ = lastPosition_ = p;
  if (PointerHandler* h = Pressed()) h->OnPointerDown({p, p, {}});
}

void UiSystem::Move(Vector2 p) {
  PointerHandler* h = Pressed();
  if (!h) return;
  PointerEventData e{p, pressPosition_, p - lastPosition_};
  lastPosition_ = p;
  if (dragging_) {
    h->OnDrag(e);
    return;
  }
  if (h->KeepsPointer()) return;
  // The threshold is in reference pixels: 10 at canvas scale 1.5 means 15 screen pixels.
  if (Vector2::Distance(p, pressPosition_) < dragThreshold * lastCanvasScale_) return;
  auto* drag = dynamic_cast<PointerHandler*>(dragTarget_.Get());
  if (!drag) return;
  // When an ancestor takes over, the pressed element is cancelled and pressed_ moves on, so later
  // moves and the release reach the ancestor.
  if (drag != h) {
    h->OnPointerCancel();
    pressed_ = dragTarget_;
  }
  dragging_ = true;
  drag->OnBeginDrag({pressPosition_, pressPosition_, {}});
  // The first delta covers the whole way from the press, so the movement spent on reaching the
  // threshold is not lost.
  drag->OnDrag({p, pressPosition_, p - pressPosition_});
}

void UiSystem::Release(Vector2 p) {
  PointerHandler* h = Pressed();
  PointerEventData e{p, pressPosition_, p - lastPosition_};
  bool wasDragging = dragging_;
  // The press state is cleared before the handler is called; h, e and wasDragging keep what the
  // call needs.
  pressed_ = nullptr;
  dragTarget_ = nullptr;
  dragging_ = false;
  if (!h) return;
  if (wasDragging)
    h->OnEndDrag(e);
  else
    h->OnPointerUp(e);
}
