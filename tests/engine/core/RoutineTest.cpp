/*
 * Checks in which frame coroutines started on a component resume, and what stops them. The fixture
 * creates a world and one owner, spends a zero-length frame on the owner's start and empties the
 * journal. Tests then start routines, move time on with Frames and read the journal, where frame
 * numbers show the exact moment of a resume.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

Routine Steps(Journal& j) {
  j.Add("begin");
  // Half a second at 1/60 s is 30 frames. The setup frame was number 1, so this wait ends in frame
  // 31 and the next one in frame 32.
  co_await WaitForSeconds{0.5f};
  j.Add("after-seconds@" + std::to_string(Time::frameCount));
  co_await WaitFrame{};
  j.Add("after-frame@" + std::to_string(Time::frameCount));
}

Routine Inner(Journal& j) {
  j.Add("inner-begin");
  co_await WaitFrame{};
  j.Add("inner-end");
}

Routine Outer(Journal& j) {
  co_await Inner(j);
  j.Add("outer-end");
}

struct RoutineTest : ::testing::Test {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  Recorder* owner = GameObject::Create("Owner")->AddComponent<Recorder>(j, "o");
  void SetUp() override {
    world.Frame(0);
    j.lines.clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
};

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenFromTheLoop) {
  owner->StartRoutine(Steps(j));
  EXPECT_EQ(j.Joined(), "begin");
  Frames(29);
  EXPECT_EQ(j.lines.size(), 1u);
  Frames(1);
  EXPECT_EQ(j.lines.back(), "after-seconds@31");
  Frames(1);
  EXPECT_EQ(j.lines.back(), "after-frame@32");
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
  bool ready = false;
  // The closure dies at the end of this statement while the coroutine lives on, so the journal and
  // flag come in as parameters and not as captures.
  owner->StartRoutine([](Journal& jj, bool& flag) -> Routine {
    co_await WaitUntil{[&] { return flag; }};
    jj.Add("ready");
  }(j, ready));
  owner->StartRoutine(Outer(j));
  EXPECT_EQ(j.Joined(), "inner-begin");
  Frames(3);
  EXPECT_EQ(j.Joined(), "inner-begin inner-end outer-end");
  ready = true;
  Frames(1);
  EXPECT_EQ(j.lines.back(), "ready");
}

TEST_F(RoutineTest, SurvivesDeactivationStopsOnDestruction) {
  owner->StartRoutine(Steps(j));
  owner->gameObject->SetActive(false);
  Frames(31);
  EXPECT_EQ(j.lines.back(), "after-frame@32");

  Journal k;
  Recorder* doomed = GameObject::Create("Doomed")->AddComponent<Recorder>(k, "d");
  doomed->StartRoutine(Steps(k));
  Destroy(doomed->gameObject);
  Frames(40);
  // There is no Start line because the object goes before a frame could start it. Forty frames
  // exceed the 31 that Steps needs, so a surviving routine would show.
  EXPECT_EQ(k.Joined(), "d.Awake d.OnEnable begin d.OnDisable d.OnDestroy");
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroRealtimeWaitsDoNot) {
  owner->StartRoutine(Steps(j));
  owner->StartRoutine([](Journal& jj) -> Routine {
    co_await WaitForSecondsRealtime{0.25f};
    jj.Add("realtime");
  }(j));
  Time::timeScale = 0;
  // Sixty frames are one real second, past the 0.25 s wait, but add nothing to the scaled one.
  // That one still needs its 30 frames: 1 + 60 + 30 = 91.
  Frames(60);
  EXPECT_EQ(j.Joined(), "begin realtime");
  Time::timeScale = 1;
  Frames(30);
  EXPECT_EQ(j.lines.back(), "after-seconds@91");
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
  RoutineId first = owner->StartRoutine(Steps(j));
  owner->StartRoutine(Outer(j));
  owner->StopRoutine(first);
  Frames(40);
  EXPECT_EQ(j.Joined(), "begin inner-begin inner-end outer-end");
}
}  // namespace
