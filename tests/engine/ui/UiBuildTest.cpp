// The building blocks pages are made of: a placed element sits where it was asked to, and a
// button built on it calls its target by name and shows its caption over its whole face.

#include <gtest/gtest.h>

#include "Recorder.h"
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiBuild.h"

class UiBuildTest : public UiFixture {};

TEST_F(UiBuildTest, ButtonOnAPlacedElementCallsItsTargetAndShowsItsCaption) {
  auto* recorder = canvas->AddComponent<Recorder>();
  RectTransform* element =
      UiBuild::Element("Apply", canvas->transform, {0.5f, 0}, {-100, 60}, {180, 64});
  Button* button =
      UiBuild::MakeButton(element, "Apply", recorder, "Click", Color::FromBytes(60, 170, 80));
  Frame();

  // Anchored at the bottom centre, its middle 100 px left of the screen's and 60 px up.
  OverlayRect at = element->screenRect();
  EXPECT_FLOAT_EQ(at.x, 240 - 100 - 90);
  EXPECT_FLOAT_EQ(at.y, 60 - 32);
  EXPECT_FLOAT_EQ(at.width, 180);
  EXPECT_EQ(button->GetComponent<Picture>()->color, Color::FromBytes(60, 170, 80));
  Transform* text = button->transform->Find("Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->gameObject->GetComponent<Label>()->shownText(), "APPLY");
  EXPECT_FLOAT_EQ(text->gameObject->GetComponent<RectTransform>()->size().x, 180)
      << "the caption fills it";

  Tap({240 + 120, 60});
  EXPECT_TRUE(recorder->calls.empty()) << "beside the button";
  Tap({240 - 100, 60});
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Click"});
}
