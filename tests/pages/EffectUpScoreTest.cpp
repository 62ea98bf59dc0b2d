// The count-up of the pages' counters: it counts in equal steps, swells to its colour and size in
// the first half of the pulse and back in the second, and ends on the exact value at rest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "pages/EffectUpScore.h"

TEST(EffectUpScore, ACountOfAHundredRisesByTenAStepAndEndsOnTheValueAtRest) {
  World world;
  GameObject* counter = GameObject::Create("TextCoin");
  auto* label = counter->AddComponent<Label>();
  label->fontSize = 30;
  label->color = Color::white();
  auto* effect = counter->AddComponent<EffectUpScore>();
  world.Frame(0);
  effect->StartEffect(100);
  std::vector<std::string> shown;
  float biggest = 0;
  Color peak;
  for (int step = 0; step < 20 && effect->mesEffect; ++step) {
    world.Frame(0.02f);
    shown.push_back(label->text);
    if (label->fontSize > biggest) biggest = label->fontSize, peak = label->color;
  }
  ASSERT_EQ(shown.size(), 12u) << "five steps up, a turn, five steps down and the end";
  for (int i = 0; i < 10; ++i) EXPECT_EQ(shown[i], std::to_string(10 * (i + 1)));
  EXPECT_EQ(shown.back(), "100");
  EXPECT_FLOAT_EQ(biggest, 35) << "five points larger at the peak";
  EXPECT_NEAR(peak.b, effect->colorEffect.b, 1e-4) << "yellow at the peak";
  EXPECT_FLOAT_EQ(label->fontSize, 30);
  EXPECT_EQ(label->color, Color::white());
}
