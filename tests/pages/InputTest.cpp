// The touch input of the main page in a running game: the swipe thresholds scaled from the
// reference screen, ties and the one-swipe-per-touch rule, the sensitivity setting, and the double
// tap that rides a hoverboard; the desktop's keys on the same moves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "pages/PageMainGame.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "state/RunSeams.h"
#include "tests/support/GameFixture.h"

namespace {
class TouchInput : public RunningGame {
 protected:
  PageMainGame& page() { return *PageMainGame::Current(); }
  // The direction word the drag gives (empty: no swipe), from a press at the centre.
  std::string Drag(float dx, float dy) {
    Vector2 start{static_cast<float>(Screen::width) / 2, static_cast<float>(Screen::height) / 2};
    page().InputButtonDownAt(start);
    page().InputButtonStayAt(start + Vector2{dx, dy});
    std::string direction = page().oldSwipe;
    page().InputButtonUpAt(start + Vector2{dx, dy});
    page().ResetDoubleTap();
    return direction;
  }
};

TEST_F(TouchInput, SwipeThresholdsScaleWithTheScreenAndTiesGoVertical) {
  struct Case {
    int w, h;
    float dx, dy;
    const char* direction;
  };
  // Default thresholds 50 with sensitivity 60: 48 reference pixels, a swipe only beyond.
  const std::vector<Case> cases = {
      {480, 800, 48, 0, ""},       {480, 800, 49, 0, "right"}, {480, 800, -49, 0, "left"},
      {480, 800, 0, 49, "up"},     {480, 800, 0, -49, "down"}, {480, 800, 60, 60, "up"},
      {480, 800, 60, -60, "down"}, {720, 1280, 72, 0, ""},     {720, 1280, 73, 0, "right"},
      {720, 1280, 0, 76.8f, ""},   {720, 1280, 0, 77, "up"}};
  for (const Case& c : cases) {
    Screen::width = c.w;
    Screen::height = c.h;
    EXPECT_EQ(Drag(c.dx, c.dy), c.direction) << c.w << "x" << c.h << " " << c.dx << "," << c.dy;
  }
}

TEST_F(TouchInput, OneTouchGivesOneSwipeUntilTheFingerLifts) {
  Vector2 start{240, 400};
  page().InputButtonDownAt(start);
  page().InputButtonStayAt(start + Vector2{60, 0});
  ASSERT_EQ(page().oldSwipe, "right");
  Frames(20);
  int lane = hero().numberLaneNew;
  page().InputButtonStayAt(start + Vector2{-60, 0});
  page().InputButtonStayAt(start + Vector2{-120, 0});
  Frames(20);
  EXPECT_EQ(hero().numberLaneNew, lane) << "dragging back is no second move";
  page().InputButtonUpAt(start + Vector2{-120, 0});
  EXPECT_EQ(page().oldSwipe, "");
  Seconds(0.5f);
  page().InputButtonDownAt(start);
  page().InputButtonStayAt(start + Vector2{-60, 0});
  Frames(20);
  EXPECT_EQ(hero().numberLaneNew, lane - 1) << "a new touch moves again";
}

TEST_F(TouchInput, TheSensitivitySettingMovesBothThresholds) {
  for (auto [sensitivity, threshold] :
       {std::pair{60, 48.0f}, {50, 50.0f}, {100, 40.0f}, {0, 60.0f}}) {
    Modules::valueSensitivity = sensitivity;
    Modules::UpdateValueSensitivity();
    EXPECT_EQ(page().minSwipeDistX, threshold) << sensitivity;
    EXPECT_EQ(page().minSwipeDistY, threshold) << sensitivity;
  }
}

TEST_F(TouchInput, TwoTapsCloseInTimeAndPlaceRideAHoverboard) {
  int rides = 0;
  RunSeams::useSkis = [&] { ++rides; };
  struct Case {
    float apart;  // seconds
    Vector2 second;
    int rides;
  };
  for (const Case& c :
       {Case{0.2f, {245, 400}, 1}, Case{0.3f, {240, 400}, 0}, Case{0.1f, {260, 400}, 0}}) {
    rides = 0;
    page().InputButtonDownAt({240, 400});
    page().InputButtonUpAt({240, 400});
    Seconds(c.apart);
    page().InputButtonDownAt(c.second);
    page().InputButtonUpAt(c.second);
    EXPECT_EQ(rides, c.rides) << c.apart << " s, " << c.second.x - 240 << " px";
    Seconds(0.5f);
  }
  rides = 0;
  page().InputButtonDownAt({240, 400});
  page().InputButtonStayAt({240, 480});  // a swipe up
  page().InputButtonUpAt({240, 480});
  Seconds(0.1f);
  page().InputButtonDownAt({240, 400});
  page().InputButtonUpAt({240, 400});
  EXPECT_EQ(rides, 0) << "a swipe is no first tap";
}

TEST_F(TouchInput, TheDesktopKeysMakeTheFourMovesAndSpaceRidesABoard) {
  OpenRoad();
  int rides = 0;
  RunSeams::useSkis = [&] { ++rides; };
  struct Case {
    const char* key;
    int lanes;  // the lane change it asks for
    bool jump, roll, ride;
  };
  // Left and right in turns, so the runner never meets an edge lane's wall.
  const std::vector<Case> cases = {
      {"left", -1, false, false, false}, {"d", 1, false, false, false},
      {"right", 1, false, false, false}, {"a", -1, false, false, false},
      {"up", 0, true, false, false},     {"w", 0, true, false, false},
      {"down", 0, false, true, false},   {"s", 0, false, true, false},
      {"space", 0, false, false, true},  {"enter", 0, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Seconds(1.5f);  // the last move has played out
    int lane = hero().numberLaneNew;
    rides = 0;
    Play(std::string("key ") + c.key);
    Frames(2);
    EXPECT_EQ(hero().numberLaneNew - lane, c.lanes);
    EXPECT_EQ(hero().statusHero == StatusHero::jump, c.jump);
    EXPECT_EQ(hero().isDown, c.roll);
    EXPECT_EQ(rides, c.ride ? 1 : 0);
  }
}
}  // namespace
