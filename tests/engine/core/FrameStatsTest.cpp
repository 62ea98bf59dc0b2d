#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/FrameStats.h"

namespace {
using std::chrono::microseconds;

class FrameStatsTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameStats::Reset(); }
  void TearDown() override { FrameStats::Reset(); }
  // One frame whose physics took the given time.
  static void Frame(int physicsMicroseconds) {
    FrameStats::BeginFrame();
    FrameStats::AddPhase(FramePhase::Physics, microseconds(physicsMicroseconds));
    FrameStats::EndFrame();
  }
};

TEST_F(FrameStatsTest, PercentilesComeFromTheRecentFramesAndTheMaximumFromAll) {
  Frame(5000);  // an early spike, pushed out of the window below but kept as the maximum
  for (int i = 0; i < FrameStats::kWindow; ++i) Frame(i < 990 ? 10 : 100);
  FrameTimes physics = FrameStats::Phase(FramePhase::Physics);
  EXPECT_NEAR(physics.p50, 10, 0.01);
  EXPECT_NEAR(physics.p99, 100, 0.01);
  EXPECT_NEAR(physics.max, 5000, 0.01);
  EXPECT_EQ(FrameStats::frames(), FrameStats::kWindow + 1);
  EXPECT_EQ(FrameStats::Phase(FramePhase::Ui).max, 0);
}

TEST_F(FrameStatsTest, PhasesAddUpWithinAFrameAndStartAgainInTheNext) {
  FrameStats::BeginFrame();
  FrameStats::AddPhase(FramePhase::Updates, microseconds(30));
  FrameStats::AddPhase(FramePhase::Updates, microseconds(12));
  FrameStats::EndFrame();
  EXPECT_NEAR(FrameStats::Phase(FramePhase::Updates).max, 42, 0.01);
  Frame(1);
  EXPECT_NEAR(FrameStats::Phase(FramePhase::Updates).p50, 0, 0.01)
      << "the second frame's updates took nothing";
}

TEST_F(FrameStatsTest, LaunchMomentsAreKeptFromTheirFirstTime) {
  EXPECT_EQ(FrameStats::LaunchMilliseconds(LaunchMark::FirstFrame), -1);
  EXPECT_EQ(FrameStats::LaunchMilliseconds(LaunchMark::Playable), -1);
  Frame(1);
  float first = FrameStats::LaunchMilliseconds(LaunchMark::FirstFrame);
  EXPECT_GT(first, 0);
  FrameStats::MarkLaunch(LaunchMark::Playable);
  float playable = FrameStats::LaunchMilliseconds(LaunchMark::Playable);
  EXPECT_GE(playable, first);
  Frame(1);
  FrameStats::MarkLaunch(LaunchMark::Playable);
  EXPECT_EQ(FrameStats::LaunchMilliseconds(LaunchMark::FirstFrame), first);
  EXPECT_EQ(FrameStats::LaunchMilliseconds(LaunchMark::Playable), playable);
}

TEST_F(FrameStatsTest, AllocationsReadUnknownWhereTheProgramDoesNotCountThem) {
  // This test program keeps the standard operator new.
  Frame(1);
  EXPECT_EQ(FrameStats::allocationsLastFrame(), -1);
  EXPECT_EQ(FrameStats::allocationsMost(), -1);
}
}  // namespace
