#pragma once
// A one-line text the player types. A press focuses it; typed text (any script, as the
// platform composes it) is appended, backspace removes the last character, return ends the
// edit. The text label shows the text literally; the placeholder label shows while it is empty
// (its colour is the placeholder colour the game changes).

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

class Label;

class InputField : public Component, public PointerHandler {
 public:
  std::string text;
  Ref<Label> textLabel;
  Ref<Label> placeholder;
  int characterLimit = 0;  // 0: none
  bool interactable = true;
  MethodCall onEndEdit;  // called with the text (string)

  bool isFocused() const { return Focused() == this; }
  void Focus();
  void Unfocus();
  // The field that receives typed text, or nullptr (a platform shows its keyboard for it).
  static InputField* Focused();
  // Called by the UI system on every press: a press outside the focused field ends its edit.
  static void PointerPressed(Component* handler);

  void Update() override;
  void OnDisable() override;
  void OnPointerUp(const PointerEventData& e) override { Focus(); }

 private:
  void Show();
  float caretTime_ = 0;
};
