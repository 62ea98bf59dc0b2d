/*
 * Checks which element receives a press, move, release or typed text, and what it reports. A
 * full-screen touch area lies beneath a button, and a Recorder on the canvas logs the callbacks of
 * both by name, so the order and absence of calls can be compared. Pointer and Tap send pointer
 * input, while text and keys are queued for the next Frame(). Elements added or changed in a test
 * need a Frame() before input is aimed at them.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"

class PointerRoutingTest : public UiFixture {
 protected:
  // The touch area is made before the button and so lies below it. Callbacks name a Recorder
  // method as a string, which must match an entry in its method table.
  void SetUp() override {
    UiFixture::SetUp();
    recorder = canvas->AddComponent<Recorder>();
    RectTransform* area = Element("Touch", nullptr, {}, {});
    area->Stretch();
    touch = area->gameObject->AddComponent<TouchArea>();
    touch->onDown = {recorder, "Down", {}};
    touch->onHeld = {recorder, "Held", {}};
    touch->onUp = {recorder, "Up", {}};
    RectTransform* rt = Element("Pause", nullptr, {0, 0}, {100, 60});
    rt->gameObject->AddComponent<Picture>();
    button = rt->gameObject->AddComponent<Button>();
    button->AddListener(recorder, "Click");
    // The caption is as large as the button and lies over it, so a tap on the button's centre also
    // meets the label and must still reach the button.
    RectTransform* caption = Element("Text", rt->transform, {}, {100, 60});
    caption->gameObject->AddComponent<Label>()->text = "II";
    Frame();
  }
  Recorder* recorder = nullptr;
  TouchArea* touch = nullptr;
  Button* button = nullptr;
  // The button covers x 190..290 and y 370..430 around this point; the other point, at y = 100,
  // has just the touch area under it.
  const Vector2 onButton{240, 400};
  const Vector2 elsewhere{240, 100};
};

TEST_F(PointerRoutingTest, ButtonWinsOverTheTouchAreaBelow) {
  Tap(onButton);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Click"});
}

TEST_F(PointerRoutingTest, TouchAreaGetsDownHeldUp) {
  Pointer(InputEvent::Kind::PointerDown, elsewhere);
  Frame();
  Pointer(InputEvent::Kind::PointerMove, elsewhere + Vector2(80, 0));
  Pointer(InputEvent::Kind::PointerUp, elsewhere + Vector2(80, 0));
  // The whole sequence is compared, so a missing, doubled or misplaced call fails as well.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Down", "Held", "Held", "Up"}));
}

// An empty log proves two things: the button did not click, and the press did not fall through to
// the touch area, which would have logged Down.
TEST_F(PointerRoutingTest, DisabledButtonTakesThePressWithoutActing) {
  button->interactable = false;
  Frame();
  Tap(onButton);
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_EQ(button->GetComponent<Picture>()->tint, button->disabledColor);
}

// The release at (240, 600) is over the touch area, yet nothing is logged there either: the press
// belonged to the button, so its release does not start or end a touch.
TEST_F(PointerRoutingTest, ReleaseOutsideTheButtonDoesNotClick) {
  Pointer(InputEvent::Kind::PointerDown, onButton);
  EXPECT_TRUE(button->isPressed());
  Pointer(InputEvent::Kind::PointerUp, onButton + Vector2(0, 200));
  EXPECT_TRUE(recorder->calls.empty());
}

// Two separate ways to take the button out of the pointer's path are tried: an inactive object,
// and one still active whose group does not block raycasts. Each tap then gives the touch area one
// Down and one Up.
TEST_F(PointerRoutingTest, HiddenOrShieldedButtonLetsThePressThrough) {
  button->gameObject->SetActive(false);
  Frame();
  Tap(onButton);
  button->gameObject->SetActive(true);
  button->gameObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Frame();
  Tap(onButton);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Down", "Up", "Down", "Up"}));
}

TEST_F(PointerRoutingTest, SliderFollowsThePointerAndReportsChanges) {
  RectTransform* rt = Element("Slider", nullptr, {0, -200}, {200, 30});
  rt->gameObject->AddComponent<Picture>();
  auto* slider = rt->gameObject->AddComponent<Slider>();
  slider->onValueChanged = {recorder, "Changed", {}};
  RectTransform* fill = Element("Fill", rt->transform, {}, {});
  slider->fillRect = fill;
  Frame();
  // The slider spans x 140..340, so a press 150 pixels from its left end gives 150 / 200 = 0.75 at
  // once, without a drag.
  Pointer(InputEvent::Kind::PointerDown, {140 + 150, 200});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(recorder->lastFloat, 0.75f);
  // x = 500 is far outside the slider: the pointer it holds is still followed, and the value stops
  // at 1. The fill's right anchor follows the value.
  Pointer(InputEvent::Kind::PointerMove, {500, 200});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
  Pointer(InputEvent::Kind::PointerUp, {500, 200});
}

TEST_F(PointerRoutingTest, InputFieldTakesTypedTextInAnyScript) {
  RectTransform* rt = Element("Field", nullptr, {0, 200}, {300, 40});
  rt->gameObject->AddComponent<Picture>();
  auto* field = rt->gameObject->AddComponent<InputField>();
  field->characterLimit = 8;
  field->onEndEdit = {recorder, "Ended", {}};
  auto* hint = Element("Hint", rt->transform, {}, {300, 40})->gameObject->AddComponent<Label>();
  field->placeholder = hint;
  Frame();
  Tap({240, 600});
  ASSERT_TRUE(field->isFocused());
  InputEvent typed{InputEvent::Kind::Text, {}};
  // Nine characters in 15 bytes, since each Cyrillic letter takes two in UTF-8. The limit of 8
  // drops the last one, and the tag-like part is kept as plain text.
  typed.text = "Привет<b>";
  Input::Queue(typed);
  Frame();
  EXPECT_EQ(field->text, "Привет<b");  // the limit counts characters, not bytes
  EXPECT_FALSE(hint->enabled());
  // Backspace must remove a whole character, not a byte, or the two-byte letters deleted further
  // down would leave broken UTF-8.
  Input::Queue({InputEvent::Kind::KeyDown, {}, KeyCode::Backspace});
  Frame();
  EXPECT_EQ(field->text, "Привет<");
  InputEvent held{InputEvent::Kind::KeyDown, {}, KeyCode::Backspace};
  held.repeat = true;
  // Two repeats in one frame both count, taking away first the bracket and then one Cyrillic
  // letter.
  Input::Queue(held);  // Backspace held down repeats
  Input::Queue(held);
  Frame();
  EXPECT_EQ(field->text, "Приве");
  Tap(elsewhere);  // a press elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(recorder->lastText, "Приве");
}
