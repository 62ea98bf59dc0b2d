/*
 * Collects input events as they arrive and turns them into a state that holds for a whole frame.
 * Queue only appends; BeginFrame clears what lasts one frame (down, up, presses, text), takes over
 * the queue and applies it in order, while the held states and the pointer position carry on. The
 * readers see that result until the next BeginFrame, so it has to run before them.
 */
#include "engine/app/Input.h"

#include <algorithm>

namespace {
// The values run from 0 (None) to 14 (P) and index arrays of 16, so the arrays must grow if the
// enum goes past 16 values.
int Index(KeyCode key) {
  return static_cast<int>(key);
}
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
  return keyDown_[Index(key)];
}
bool Input::GetKey(KeyCode key) {
  return keyHeld_[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
  return keyUp_[Index(key)];
}
int Input::GetKeyPresses(KeyCode key) {
  return keyPresses_[Index(key)];
}

void Input::Queue(const InputEvent& event) {
  queued_.push_back(event);
}

void Input::BeginFrame() {
  pointerDown_ = pointerUp_ = false;
  std::fill(std::begin(keyDown_), std::end(keyDown_), false);
  std::fill(std::begin(keyUp_), std::end(keyUp_), false);
  std::fill(std::begin(keyPresses_), std::end(keyPresses_), 0);
  text_.clear();
  // The swap hands last frame's buffer to the queue, so both vectors keep their memory.
  applied_.swap(queued_);
  queued_.clear();
  // A touch that starts in the frame the previous one lifted would be ended with it by anyone
  // reading down, held and up together: it, and what follows it, waits for the next frame.
  bool lifted = false;
  for (size_t i = 0; i < applied_.size(); ++i) {
    if (applied_[i].kind == InputEvent::Kind::PointerUp) lifted = true;
    if (lifted && applied_[i].kind == InputEvent::Kind::PointerDown) {
      // For up, down, key the first frame gets only the up; the down and the key go back to the
      // queue in their order, and resize drops them from this frame.
      queued_.assign(applied_.begin() + static_cast<long>(i), applied_.end());
      applied_.resize(i);
      break;
    }
  }
  for (const InputEvent& e : applied_) {
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        pointer_ = e.position;
        pointerDown_ = pointerHeld_ = true;
        break;
      case InputEvent::Kind::PointerMove:
        pointer_ = e.position;
        break;
      case InputEvent::Kind::PointerUp:
        pointer_ = e.position;
        pointerUp_ = true;
        pointerHeld_ = false;
        break;
      case InputEvent::Kind::KeyDown:
        ++keyPresses_[Index(e.key)];
        // A repeat adds a press but does not set down or held. A key pressed and released within
        // one frame ends with down and up both true and held false.
        if (!e.repeat) keyDown_[Index(e.key)] = keyHeld_[Index(e.key)] = true;
        break;
      case InputEvent::Kind::KeyUp:
        keyUp_[Index(e.key)] = true;
        keyHeld_[Index(e.key)] = false;
        break;
      case InputEvent::Kind::Text:
        text_ += e.text;
        break;
    }
  }
}

void Input::Reset() {
  textInputWanted_ = false;
  queued_.clear();
  applied_.clear();
  text_.clear();
  pointer_ = {};
  pointerDown_ = pointerHeld_ = pointerUp_ = false;
  std::fill(std::begin(keyHeld_), std::end(keyHeld_), false);
  std::fill(std::begin(keyDown_), std::end(keyDown_), false);
  std::fill(std::begin(keyUp_), std::end(keyUp_), false);
  std::fill(std::begin(keyPresses_), std::end(keyPresses_), 0);
}

// Names match in lower case only; an unknown one gives None.
KeyCode Input::KeyFromName(std::string_view name) {
  struct Entry {
    std::string_view name;
    KeyCode key;
  };
  static const Entry table[] = {{"left", KeyCode::LeftArrow},
                                {"right", KeyCode::RightArrow},
                                {"up", KeyCode::UpArrow},
                                {"down", KeyCode::DownArrow},
                                {"a", KeyCode::A},
                                {"d", KeyCode::D},
                                {"w", KeyCode::W},
                                {"s", KeyCode::S},
                                {"space", KeyCode::Space},
                                {"escape", KeyCode::Escape},
                                {"back", KeyCode::Escape},
                                {"enter", KeyCode::Return},
                                {"return", KeyCode::Return},
                                {"backspace", KeyCode::Backspace},
                                {"f3", KeyCode::F3},
                                {"p", KeyCode::P}};
  for (const Entry& e : table)
    if (e.name == name) return e.key;
  return KeyCode::None;
}
