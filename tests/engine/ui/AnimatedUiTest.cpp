// Clips drive UI properties by name, as they drive transforms.

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {
TEST(AnimatedUi, ClipsMoveFadeAndTintUiElements) {
  World world;
  UiSystem::Get();
  GameObject* panel = GameObject::Create("Panel");
  auto* rt = panel->AddComponent<RectTransform>();
  auto* picture = panel->AddComponent<Picture>();
  auto* group = panel->AddComponent<CanvasGroup>();

  // Each curve is bound by component-relative name and channel number: channel 1 of
  // anchoredPosition is y, channel 0 of color is red. The empty path aims at the object that
  // carries the Animation.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "SlideIn";
  ASSERT_TRUE(clip->SetCurve("", "anchoredPosition", 1, AnimationCurve::Linear(0, -200, 1, 0)));
  ASSERT_TRUE(clip->SetCurve("", "alpha", 0, AnimationCurve::Linear(0, 0, 1, 1)));
  ASSERT_TRUE(clip->SetCurve("", "color", 0, AnimationCurve::Linear(0, 1, 1, 0)));  // red fades out
  auto* animation = panel->AddComponent<Animation>();
  // With automatic play off, the clip starts at the Play call below, so the frames counted from
  // there give its time.
  animation->playAutomatically = false;
  animation->AddClip(clip);
  animation->Play("SlideIn");
  // Thirty frames of 1/60 s bring the clip to 0.5 s, halfway: y is -200 + 200 * 0.5 = -100, while
  // alpha and red are both 0.5.
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);

  EXPECT_NEAR(rt->anchoredPosition.y, -100, 2);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 0) << "a channel without a curve is left alone";
  EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
  EXPECT_NEAR(picture->color.r, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(picture->color.g, 1);
}
}  // namespace
