/*
 * Checks calls scheduled by method name: their order, repetition and cancelling, and how
 * deactivation, destruction and a zero time scale affect them. Two recorders write to one journal,
 * so the order across components can be read from a single string. The fixture gets the start
 * callbacks out of the way first; tests then schedule calls and advance time with Run or with
 * single frames.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct SchedulerTest : ::testing::Test {
  Journal j;  // outlives the world, whose teardown still writes to it
  World world;
  Recorder* a = GameObject::Create("A")->AddComponent<Recorder>(j, "a");
  Recorder* b = GameObject::Create("B")->AddComponent<Recorder>(j, "b");
  void SetUp() override {
    world.Frame(0);  // runs the starts
    j.lines.clear();
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count; a product just under a whole number would
    // otherwise lose a frame. 0.3 s gives 18 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Frame(kFrame);
  }
};

TEST_F(SchedulerTest, DueOrderWithTiesInSchedulingOrder) {
  a->Invoke("Pong", 0.2f);
  b->Invoke("Ping", 0.1f);
  a->Invoke("Ping", 0.1f);  // same due time as b's: after it
  world.Frame(0.3f);        // one long frame makes all three due together
  EXPECT_EQ(j.Joined(), "b.Ping a.Ping a.Pong");
}

TEST_F(SchedulerTest, SameNamePendingTwiceFiresTwice) {
  a->Invoke("Ping", 0.2f);
  a->Invoke("Ping", 0.4f);
  EXPECT_TRUE(a->IsInvoking("Ping"));
  // At 0.3 s the first call has fired and the one due at 0.4 s is pending, so IsInvoking stays
  // true for the same name. The next 0.2 s takes in the second call.
  Run(0.3f);
  EXPECT_EQ(j.Joined(), "a.Ping");
  EXPECT_TRUE(a->IsInvoking("Ping"));
  Run(0.2f);
  EXPECT_EQ(j.Joined(), "a.Ping a.Ping");
  EXPECT_FALSE(a->IsInvoking("Ping"));
}

TEST_F(SchedulerTest, CancelOneNameLeavesTheOthers) {
  a->Invoke("Ping", 0.1f);
  a->Invoke("Pong", 0.1f);
  b->Invoke("Ping", 0.1f);
  a->CancelInvoke("Ping");
  EXPECT_FALSE(a->IsInvoking("Ping"));
  EXPECT_TRUE(a->IsInvoking("Pong"));
  Run(0.2f);
  EXPECT_EQ(j.Joined(), "a.Pong b.Ping");
}

TEST_F(SchedulerTest, CancelAllOfOneComponent) {
  a->Invoke("Ping", 0.1f);
  a->InvokeRepeating("Pong", 0.1f, 0.1f);
  b->Invoke("Pong", 0.1f);
  a->CancelInvoke();
  EXPECT_FALSE(a->IsInvoking());
  Run(0.5f);
  EXPECT_EQ(j.Joined(), "b.Pong");
}

TEST_F(SchedulerTest, RepeatingCallsKeepTheirPeriodAndMayCancelThemselves) {
  a->InvokeRepeating("Ping", 0.5f, 0.25f);
  // Due between the repeats at 1.0 and 1.25, so small errors in summed frame times cannot change
  // the result. Running on to 2.0 s shows that the later repeats are gone.
  a->Invoke("StopPing", 1.1f);
  Run(2.0f);
  EXPECT_EQ(j.Joined(), "a.Ping a.Ping a.Ping a.StopPing");  // at 0.5, 0.75, 1.0
}

TEST_F(SchedulerTest, CallsSurviveDeactivationAndStopOnDestruction) {
  a->Invoke("Ping", 0.1f);
  b->Invoke("Ping", 0.1f);
  a->gameObject->SetActive(false);
  Destroy(b->gameObject);
  Run(0.2f);
  EXPECT_EQ(j.Joined(), "a.OnDisable b.OnDisable b.OnDestroy a.Ping");
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsCalls) {
  a->Invoke("Ping", 0.1f);
  Time::timeScale = 0;
  Run(1.0f);
  EXPECT_TRUE(j.lines.empty());
  Time::timeScale = 1;
  Run(0.2f);
  EXPECT_EQ(j.Joined(), "a.Ping");
}

TEST_F(SchedulerTest, UnknownNamesAreIgnored) {
  a->Invoke("NoSuchMethod", 0.1f);
  // A name missing from the method table is dropped when it is scheduled, not when it would fall
  // due.
  EXPECT_FALSE(a->IsInvoking());
  Run(0.2f);
  EXPECT_TRUE(j.lines.empty());
}

TEST_F(SchedulerTest, ZeroDelayScheduledInsideACallWaitsForTheNextFrame) {
  struct Chain : Recorder {
    using Recorder::Recorder;
    void Again() { Invoke("Ping", 0); }
    const MethodTable& Methods() const override {
      // The base table serves as parent, so "Ping" is still found. The qualified call avoids
      // virtual dispatch, which would enter this method again while its static is being
      // initialised.
      static const MethodTable table =
          MethodTable(&Recorder::Methods()).Add<&Chain::Again>("Again");
      return table;
    }
  };
  Chain* c = GameObject::Create("C")->AddComponent<Chain>(j, "c");
  world.Frame(0);
  j.lines.clear();
  c->Invoke("Again", 0);
  // This frame runs Again, which writes nothing itself and schedules Ping with zero delay. If Ping
  // ran in the same frame, a method rescheduling itself this way could keep one frame busy for
  // ever.
  world.Frame(kFrame);
  EXPECT_TRUE(j.lines.empty());
  world.Frame(kFrame);
  EXPECT_EQ(j.Joined(), "c.Ping");
}
}  // namespace
