/*
 * Checks the frame timing statistics with made-up phase times and, for the shown rate, with real
 * sleeps. A frame is opened, given time for its phases and closed, and only then do the figures
 * include it. The numbers are static and shared by the whole program.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/FrameStats.h"

namespace {
using std::chrono::microseconds;

// Resets the shared figures on both sides of each test, so that counts and launch marks start
// fresh and nothing is left for later tests.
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
  // The frames from index 990 on take 100 microseconds, few enough to leave the median at 10 but
  // enough to set the 99th percentile.
  for (int i = 0; i < FrameStats::kWindow; ++i) Frame(i < 990 ? 10 : 100);
  FrameTimes physics = FrameStats::Phase(FramePhase::Physics);
  EXPECT_NEAR(physics.p50, 10, 0.01);
  EXPECT_NEAR(physics.p99, 100, 0.01);
  EXPECT_NEAR(physics.max, 5000, 0.01);
  // The count covers all frames since the reset, including the one pushed out of the window.
  EXPECT_EQ(FrameStats::frames(), FrameStats::kWindow + 1);
  EXPECT_EQ(FrameStats::Phase(FramePhase::Ui).max, 0);
}

TEST_F(FrameStatsTest, PhasesAddUpWithinAFrameAndStartAgainInTheNext) {
  FrameStats::BeginFrame();
  FrameStats::AddPhase(FramePhase::Updates, microseconds(30));
  FrameStats::AddPhase(FramePhase::Updates, microseconds(12));
  FrameStats::EndFrame();
  // Two entries for one phase add up: 30 + 12 = 42.
  EXPECT_NEAR(FrameStats::Phase(FramePhase::Updates).max, 42, 0.01);
  Frame(1);
  // Of the two values, 0 and 42, the median takes the lower one rather than the mean of 21.
  EXPECT_NEAR(FrameStats::Phase(FramePhase::Updates).p50, 0, 0.01)
      << "the second frame's updates took nothing";
}

TEST_F(FrameStatsTest, LaunchMomentsAreKeptFromTheirFirstTime) {
  // -1 stands for a moment that has not come yet.
  EXPECT_EQ(FrameStats::LaunchMilliseconds(LaunchMark::FirstFrame), -1);
  EXPECT_EQ(FrameStats::LaunchMilliseconds(LaunchMark::Playable), -1);
  // Running a frame sets the FirstFrame mark by itself; Playable has to be marked by a call.
  Frame(1);
  float first = FrameStats::LaunchMilliseconds(LaunchMark::FirstFrame);
  EXPECT_GT(first, 0);
  FrameStats::MarkLaunch(LaunchMark::Playable);
  float playable = FrameStats::LaunchMilliseconds(LaunchMark::Playable);
  EXPECT_GE(playable, first);
  Frame(1);
  // A second mark must not move the first one.
  FrameStats::MarkLaunch(LaunchMark::Playable);
  EXPECT_EQ(FrameStats::LaunchMilliseconds(LaunchMark::FirstFrame), first);
  EXPECT_EQ(FrameStats::LaunchMilliseconds(LaunchMark::Playable), playable);
}

TEST_F(FrameStatsTest, TheShownRateCountsTheTimeBetweenFramesNotOnlyTheirWork) {
  EXPECT_EQ(FrameStats::ShownPerSecond(), 0) << "no frame yet";
  // Frames of almost no work, 10 ms apart, as a paced loop sleeping between them.
  for (int i = 0; i < 6; ++i) {
    Frame(1);
    // sleep_for waits at least the given time, so the rate cannot pass 100 per second however slow
    // the machine is.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  float shown = FrameStats::ShownPerSecond();
  EXPECT_GT(shown, 0);
  EXPECT_LE(shown, 100.5f) << "no more than one frame per 10 ms was shown";
  // Phase times are in microseconds, so 1e6 / p50 is the rate the work alone would allow.
  EXPECT_GT(1e6f / FrameStats::Frame().p50, 2 * shown) << "the work alone allows far more";
}

TEST_F(FrameStatsTest, AllocationsReadUnknownWhereTheProgramDoesNotCountThem) {
  // This test program keeps the standard operator new.
  Frame(1);
  // -1 means not counted, which differs from 0, a frame that was counted and allocated nothing.
  EXPECT_EQ(FrameStats::allocationsLastFrame(), -1);
  EXPECT_EQ(FrameStats::allocationsMost(), -1);
}
}  // namespace
