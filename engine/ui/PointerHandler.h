#pragma once
// What UI elements that take the pointer implement, next to Component. The UI system sends
// the press to the first handler on the top-most hit element or its parents, keeps sending
// that handler the held pointer and the release, and hands a moving pointer over to an
// enclosing scroll view unless the handler follows the pointer itself.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"

struct PointerEventData {
  Vector2 position;       // screen pixels
  Vector2 pressPosition;  // where the pointer went down
  Vector2 delta;          // since the last event
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) {}
  // Every frame after the press while the pointer stays down.
  virtual void OnPointerHeld(const PointerEventData& e) {}
  virtual void OnPointerUp(const PointerEventData& e) {}
  // An enclosing scroll view took the pointer over: no release will come.
  virtual void OnPointerCancel() {}
  // True when a moving pointer stays with this handler (touch areas, sliders).
  virtual bool KeepsPointer() const { return false; }
  // True for handlers that are dragged (scroll views).
  virtual bool Drags() const { return false; }
  virtual void OnBeginDrag(const PointerEventData& e) {}
  virtual void OnDrag(const PointerEventData& e) {}
  virtual void OnEndDrag(const PointerEventData& e) {}
};

// A call by method name bound to a UI event, as scene data binds them.
struct MethodCall {
  Ref<Component> target;
  std::string method;
  Value argument;
  // Calls with the bound argument, or with value when one is given (sliders pass theirs).
  void Invoke() const;
  void Invoke(const Value& value) const;
};
