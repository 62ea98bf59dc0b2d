// A label's frame grows with the characters shown, and the label keeps its margin inside it.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "localisation/AutoScaleUILabel.h"

// Each case sets a text, runs one frame and reads the widths that the component gave to the frame
// and to the label. The frame gets 40 + 12 per shown character: ten characters give 160, three
// give 76, none leave 40. Characters count, not bytes or markup. The label stays 20 narrower, the
// margin it started with (120 against 100), and the frame's height is untouched.
TEST(AutoScaleUILabel, TheFrameIsTheStartPlusAUnitPerShownCharacter) {
  World world;
  GameObject* frameObject = GameObject::Create("Frame");
  auto* frame = frameObject->AddComponent<RectTransform>();
  frame->Place({0.5f, 0.5f}, {}, {120, 40});
  GameObject* text = GameObject::Create("Text", frameObject->transform);
  text->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {}, {100, 40});
  Label* label = text->AddComponent<Label>();
  auto* scale = text->AddComponent<AutoScaleUILabel>();
  scale->widthStart = 40;
  scale->widthPerUnit = 12;
  scale->background = frame;
  struct Case {
    const char* text;
    bool richText;
    float width;
  };
  for (const Case& c : {Case{"ABCDEFGHIJ", false, 160}, Case{"Отмена1234", false, 160},
                        Case{"<color=green>ABCDEFGHIJ</color>", true, 160},
                        Case{"日本語", false, 76}, Case{"", false, 40}}) {
    label->text = c.text;
    label->richText = c.richText;
    // The new width is applied during a frame, not when the text is assigned.
    world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(frame->sizeDelta.x, c.width) << c.text;
    EXPECT_FLOAT_EQ(text->GetComponent<RectTransform>()->sizeDelta.x, c.width - 20) << c.text;
    EXPECT_FLOAT_EQ(frame->sizeDelta.y, 40);
  }
}
