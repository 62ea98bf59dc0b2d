// The reach the fairness walk credits the runner with is the real runner's: lane change, jump
// and roll measured on the booted game at the starting and the top game speed.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/track/TrackContent.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"

namespace {
class RunnerReachTest : public RunningGame {
 protected:
  // Seconds until done() holds, frame by frame.
  template <class Done>
  float Until(Done done) {
    int frames = 0;
    while (!done() && frames < 600) {
      Frame();
      ++frames;
    }
    return static_cast<float>(frames) * kFrame;
  }
};

TEST_F(RunnerReachTest, TheWalksReachIsTheRunnersAtBothSpeeds) {
  OpenRoad();
  Frames(30);
  const float ground = at().y;
  for (const RunnerReach& reach : TrackRunnerReach()) {
    SCOPED_TRACE(reach.gameSpeed);
    Modules::speedGame = reach.gameSpeed;

    hero().MoveRight(false);
    float change = Until([&] { return hero().doneMoveLeftRight; });
    EXPECT_LE(change, reach.laneChangeTime + kFrame);
    hero().MoveLeft(false);
    Until([&] { return hero().doneMoveLeftRight; });
    Frames(10);

    float apex = ground;
    hero().MoveUp(false);
    float air = Until([&] {
      apex = std::max(apex, at().y);
      return hero().statusHero == StatusHero::run && at().y < ground + 0.05f;
    });
    EXPECT_NEAR(air, reach.jumpTime, 2 * kFrame) << "the walk needs the landing where it is";
    EXPECT_GE(apex - ground, reach.jumpHeight - 0.05f);
    Frames(20);

    hero().MoveDown(false);
    Frame();
    float low = Until([&] { return !hero().isDown; }) + kFrame;
    EXPECT_GE(low, reach.rollTime - kFrame) << "a roll that stood up sooner would meet a bar";
    EXPECT_LE(low, reach.rollTime + 0.1f);
    Frames(20);
  }
  // The heights the walk blocks with: the body's box standing and halved in a roll.
  GameObject* body = hero().myCollider.Get();
  ASSERT_NE(body, nullptr);
  float top = body->transform->localPosition.y + body->transform->localScale.y * 0.5f;
  EXPECT_NEAR(top, TrackRunnerReach().front().standHeight, 0.05f);
  EXPECT_NEAR(top * 0.5f, TrackRunnerReach().front().rollHeight, 0.05f);
}
}  // namespace
