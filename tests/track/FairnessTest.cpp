// The fairness walk: a scene is refused at the first stretch where no lane can be passed with the
// runner's reach, naming the scene and the z; what a jump, a roll, a side move or a roof ride gets
// through is accepted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "track/TrackFairness.h"

namespace {
// A runner 2 high, 1 rolling, feet 5 up at the apex, on a track moving 60 units a second: a side
// move covers 12 units, a jump 48, a roll 30.
RunnerReach Reach() {
  return {60, 1.5f, 0.2f, 0.8f, 5, 0.5f, 1, 2, 0.3f};
}

LaneObstacle Hurdle(int lane, float z) {
  return {lane, z, z + 0.6f, 0, 1.2f};
}
LaneObstacle Bar(int lane, float z) {
  return {lane, z, z + 0.6f, 1.4f, 8};
}
LaneObstacle Wall(int lane, float z, float length) {
  return {lane, z, z + length, 0, 4.6f};
}

std::string Check(std::vector<LaneObstacle> obstacles, float length = 200) {
  FairSegment plain{"P00", 100, {}, {}};
  FairSegment tested{"T01", length, std::move(obstacles), {}};
  return CheckSceneFair(4, {&plain, &tested, &plain}, {Reach()}, FairWorld{});
}

TEST(Fairness, PassableStretchesAreAccepted) {
  struct Case {
    const char* what;
    std::vector<LaneObstacle> obstacles;
  };
  const Case cases[] = {
      {"hurdles in every lane: jump", {Hurdle(-1, 50), Hurdle(0, 50), Hurdle(1, 50)}},
      {"bars in every lane: roll", {Bar(-1, 50), Bar(0, 50), Bar(1, 50)}},
      {"two lanes walled, one open", {Wall(-1, 20, 100), Wall(1, 20, 100)}},
      {"walls left and right with a hurdle between",
       {Wall(-1, 20, 100), Wall(1, 20, 100), Hurdle(0, 60)}},
      {"a wall to dodge in each lane, far enough apart for side moves",
       {Wall(0, 20, 30), Wall(1, 70, 30), Wall(-1, 120, 30)}},
      {"ramp onto a wagon between two walled lanes",
       {Wall(-1, 20, 100),
        Wall(1, 20, 100),
        {0, 20, 30, 0, 4.6f, 0, false, true},
        {0, 30, 120, 0, 4.6f, 0, true, false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Check(c.obstacles), "") << c.what;
}

TEST(Fairness, UnfairStretchesAreRefusedNamingSceneAndZ) {
  struct Case {
    const char* what;
    std::vector<LaneObstacle> obstacles;
    const char* message;
  };
  const Case cases[] = {
      {"every lane walled",
       {Wall(-1, 40, 10), Wall(0, 40, 10), Wall(1, 40, 10)},
       "track scene 4: no passable lane at z 140 (segment \"T01\", 40 into it)"},
      {"hurdle and bar one after the other in the only open lane",
       {Wall(-1, 20, 100), Wall(1, 20, 100), Hurdle(0, 60), Bar(0, 70)},
       "segment \"T01\""},
      {"walls too close for a side move at this speed",
       {Wall(0, 20, 30), Wall(1, 55, 30), Wall(-1, 55, 30), Wall(0, 58, 30)},
       "segment \"T01\""},
      {"wagon without a ramp between two walled lanes",
       {Wall(-1, 20, 100), Wall(1, 20, 100), {0, 30, 120, 0, 4.6f, 0, true, false}},
       "segment \"T01\""},
  };
  for (const Case& c : cases) {
    std::string error = Check(c.obstacles);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Fairness, ATrainComingTowardTheRunnerClosesTheGapSooner) {
  // Standing, the train at 130 leaves room to move out of the middle lane after the wall; driving
  // toward the runner at 0.5 a step (37.5 units a second here) it meets it 38 units sooner.
  std::vector<LaneObstacle> obstacles{Wall(-1, 20, 90), Wall(1, 20, 90), {0, 130, 150, 0, 4.6f}};
  EXPECT_EQ(Check(obstacles), "");
  obstacles[2].speedMove = -0.5f;
  EXPECT_NE(Check(obstacles).find("no passable lane"), std::string::npos);
}

TEST(Fairness, TheJoinBackToTheStartIsWalkedToo) {
  FairSegment start{"S00", 50, {Wall(-1, 0, 20), Wall(0, 0, 20)}, {}};
  FairSegment end{"E00", 50, {Wall(1, 30, 20), Wall(0, 30, 20)}, {}};
  std::string error = CheckSceneFair(1, {&start, &end}, {Reach()}, FairWorld{});
  EXPECT_NE(error.find("segment \"S00\""), std::string::npos) << error;
}
}  // namespace
