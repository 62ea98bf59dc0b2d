#pragma once
// What the player did this frame: the pointer (mouse or touch) in screen pixels with y upwards,
// and the keys. Backends and the script queue events; the frame applies them at its start.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

enum class KeyCode {
  None,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  D,
  W,
  S,
  Space,
  Escape,
  Return,
  Backspace,
  F3,
  P
};

struct InputEvent {
  // Text carries typed characters as UTF-8 (already composed by the platform's input method).
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
  Kind kind;
  Vector2 position{};
  KeyCode key = KeyCode::None;
  std::string text = {};
  // A key held down and repeating (text editing keys only): counts as a press, not as "went down".
  bool repeat = false;
};

struct Input {
  static bool GetMouseButtonDown(int button) { return button == 0 && pointerDown_; }
  static bool GetMouseButton(int button) { return button == 0 && pointerHeld_; }
  static bool GetMouseButtonUp(int button) { return button == 0 && pointerUp_; }
  static Vector3 mousePosition() { return {pointer_.x, pointer_.y, 0}; }
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Presses of the key this frame, its held repeats included (an input field deletes once each).
  static int GetKeyPresses(KeyCode key);
  // The back key of a phone; Escape on the desktop.
  static bool BackPressed() { return GetKeyDown(KeyCode::Escape); }
  // Called at the start of the frame in which the back key went down, before any update; the
  // composition root wires what the back key does where no page handles it itself.
  static inline std::function<void()> onBack;

  static void Queue(const InputEvent& event);
  // Applies the queued events to this frame's state; the frame loop calls it first.
  static void BeginFrame();
  static void Reset();
  static KeyCode KeyFromName(std::string_view name);
  static const std::vector<InputEvent>& eventsThisFrame() { return applied_; }
  // Everything typed this frame, UTF-8, in order (input fields read it).
  static const std::string& textThisFrame() { return text_; }
  // Whether something is waiting for typed text (a focused input field): the window asks the
  // platform for text input, and its on-screen keyboard, only then.
  static bool textInputWanted() { return textInputWanted_; }
  static void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }

 private:
  static inline Vector2 pointer_{};
  static inline bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  static inline bool keyHeld_[16] = {}, keyDown_[16] = {}, keyUp_[16] = {};
  static inline int keyPresses_[16] = {};
  static inline std::vector<InputEvent> queued_, applied_;
  static inline std::string text_;
  static inline bool textInputWanted_ = false;
};

// Applies the queued input at the start of each frame; the main loop adds it to the world.
class InputSystem : public WorldSystem {
 public:
  void BeginFrame() override {
    Input::BeginFrame();
    if (Input::BackPressed() && Input::onBack) Input::onBack();
  }
};
