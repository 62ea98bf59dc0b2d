#pragma once
// Turns SDL's mouse, touch and keyboard events into the game's input events: the pointer in
// drawable pixels with y upwards, the first finger acting as the pointer, and the keys the
// game reads by their place on the keyboard (arrows, WASD, space, Escape or the phone's back
// key, Enter, Backspace, which repeats while held), and typed text (UTF-8) while the game wants
// text.

#include <SDL2/SDL_events.h>

#include <optional>

#include "engine/app/Input.h"

class SdlInput {
 public:
  // window: size in SDL's window coordinates; drawable: size in pixels (they differ on HiDPI).
  void SetSizes(Vector2 window, Vector2 drawable);
  // The event the game sees, if any.
  std::optional<InputEvent> Translate(const SDL_Event& event);
  static KeyCode KeyFor(SDL_Scancode key);
  // Starts or stops the platform's text input (and on-screen keyboard) to match what the game
  // wants; SDL starts it by itself on some desktops.
  static void FollowTextInput(bool wanted);

 private:
  Vector2 FromWindow(float x, float y) const;
  Vector2 window_{480, 800}, drawable_{480, 800};
  bool mouseHeld_ = false;
  bool fingerHeld_ = false;
  SDL_FingerID finger_ = 0;
};
