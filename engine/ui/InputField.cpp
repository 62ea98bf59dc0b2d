/*
 * Edits one line of text, with a single file-wide reference deciding which field has the keyboard.
 * Focus takes it from the previous holder, Update applies that frame's typing while it is held,
 * and Unfocus gives it up and reports the text. Show then mirrors the state into the two labels.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/app/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

namespace {
Ref<InputField> focused;
}

InputField* InputField::Focused() {
  return focused.Get();
}

void InputField::PointerPressed(Component* handler) {
  InputField* field = Focused();
  if (field && handler != field) field->Unfocus();
}

void InputField::Focus() {
  if (!interactable) return;
  // This must precede the assignment: Unfocus returns early for a field that has lost focus, so
  // the old field's onEndEdit would not run.
  if (InputField* other = Focused(); other && other != this) other->Unfocus();
  focused = this;
  Input::SetTextInputWanted(true);
  caretTime_ = 0;
}

void InputField::Unfocus() {
  if (Focused() != this) return;
  // Cleared before the callback, so Show draws no caret and the handler finds no field focused.
  focused = nullptr;
  Input::SetTextInputWanted(false);
  Show();
  onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
  Unfocus();
}

void InputField::Update() {
  if (isFocused()) {
    for (size_t i = 0; i < Input::textThisFrame().size();) {
      size_t start = i;
      char32_t c = Utf8::Next(Input::textThisFrame(), i);
      if (c < 0x20) continue;
      // The limit counts characters, not bytes.
      if (characterLimit > 0 && Utf8::CountCharacters(text) >= characterLimit) break;
      text.append(Input::textThisFrame(), start, i - start);
    }
    // Held down, Backspace repeats at the platform's rate.
    for (int n = Input::GetKeyPresses(KeyCode::Backspace); n > 0; --n) Utf8::PopBack(text);
    caretTime_ += Time::unscaledDeltaTime;
    if (Input::GetKeyDown(KeyCode::Return)) Unfocus();
  }
  Show();
}

void InputField::Show() {
  // Visible for the first half of each second; Focus resets the time, so the caret appears at
  // once.
  bool caret = isFocused() && std::fmod(caretTime_, 1.0f) < 0.5f;
  if (Label* shown = textLabel.Get()) {
    shown->richText = false;
    shown->text = caret ? text + "|" : text;
  }
  if (Label* hint = placeholder.Get())
    hint->enabled() == text.empty() ? void() : hint->SetEnabled(text.empty());
}
