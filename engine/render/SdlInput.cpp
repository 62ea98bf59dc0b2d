/*
 * Reduces SDL's events to one pointer, a small set of keys and committed text. Translate is fed
 * each event in arrival order and remembers whether the mouse or one finger holds the pointer, so
 * a press, its moves and its release come from the same device. SetSizes must follow the window's
 * size, since positions are scaled by it.
 */
#include "engine/render/SdlInput.h"

#include <SDL2/SDL_keyboard.h>

void SdlInput::SetSizes(Vector2 window, Vector2 drawable) {
  window_ = window;
  drawable_ = drawable;
}

// SDL counts rows from the top; the game counts pixels from the bottom.
Vector2 SdlInput::FromWindow(float x, float y) const {
  // With a 480x800 window on a 960x1600 drawable, (10, 0) becomes (20, 1599): x doubles and the
  // top row turns into the highest one. A window size of zero falls back to a scale of 1 instead
  // of dividing by it.
  float sx = window_.x > 0 ? drawable_.x / window_.x : 1,
        sy = window_.y > 0 ? drawable_.y / window_.y : 1;
  return {x * sx, drawable_.y - 1 - y * sy};
}

// By position on the keyboard, so WASD sits under the same fingers on AZERTY or Dvorak.
KeyCode SdlInput::KeyFor(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_A:
      return KeyCode::A;
    case SDL_SCANCODE_D:
      return KeyCode::D;
    case SDL_SCANCODE_W:
      return KeyCode::W;
    case SDL_SCANCODE_S:
      return KeyCode::S;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return KeyCode::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_F3:
      return KeyCode::F3;
    case SDL_SCANCODE_P:
      return KeyCode::P;
    default:
      return KeyCode::None;
  }
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& e) {
  using K = InputEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as mouse events; the finger events below handle them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerHeld_)
        break;
      // Moves and the release are passed on only while this is set, so hovering produces nothing.
      mouseHeld_ = true;
      return InputEvent{K::PointerDown, FromWindow(e.button.x, e.button.y)};
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
      return InputEvent{K::PointerMove, FromWindow(e.motion.x, e.motion.y)};
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_)
        break;
      mouseHeld_ = false;
      return InputEvent{K::PointerUp, FromWindow(e.button.x, e.button.y)};
    case SDL_FINGERDOWN:
      // A second finger, or a finger during a mouse press, is ignored until the holder lets go;
      // its own moves and release then fail the tests below.
      if (fingerHeld_ || mouseHeld_) break;
      fingerHeld_ = true;
      finger_ = e.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window, so they are scaled to window
      // coordinates before FromWindow.
      return InputEvent{K::PointerDown,
                        FromWindow(e.tfinger.x * window_.x, e.tfinger.y * window_.y)};
    case SDL_FINGERMOTION:
      if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
      return InputEvent{K::PointerMove,
                        FromWindow(e.tfinger.x * window_.x, e.tfinger.y * window_.y)};
    case SDL_FINGERUP:
      if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
      fingerHeld_ = false;
      return InputEvent{K::PointerUp, FromWindow(e.tfinger.x * window_.x, e.tfinger.y * window_.y)};
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode key = KeyFor(e.key.keysym.scancode);
      // A held key repeats only where it edits text; a held arrow is one move.
      if (key == KeyCode::None || (e.key.repeat && key != KeyCode::Backspace)) break;
      InputEvent event{e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, {}, key};
      event.repeat = e.key.repeat != 0;
      return event;
    }
    case SDL_TEXTINPUT:
      // Already UTF-8 and composed by the input method; an empty commit carries nothing.
      if (e.text.text[0] == '\0') break;
      return InputEvent{K::Text, {}, KeyCode::None, e.text.text};
    default:
      break;
  }
  return std::nullopt;
}

void SdlInput::FollowTextInput(bool wanted) {
  // Compares with SDL's own state rather than a remembered flag, so a call each frame does nothing
  // when they agree.
  if (wanted == static_cast<bool>(SDL_IsTextInputActive())) return;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}
