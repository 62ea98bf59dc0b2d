/*
 * Runs Animator state machines frame by frame and checks state, pose, triggers and events. Most
 * tests share a dialog whose controller goes from Hidden through Open and Shown to Close, driven
 * by two triggers; the countdown test builds its own single looping state. The frame that takes a
 * transition already advances the new state, and the timings below rely on that.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBlocks.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/anim/AnimTestObjects.h"

namespace {

struct AnimatorTest : ::testing::Test {
  World world;
  GameObject* dialog = GameObject::Create("Dialog");
  Receiver* receiver = dialog->AddComponent<Receiver>();
  Animator* animator = nullptr;

  void SetUp() override {
    animator = dialog->AddComponent<Animator>();
    animator->SetController(
        AnimatorBlocks::OpenClose(AnimatorBlocks::PopIn(0.25f), AnimatorBlocks::PopOut(0.2f)));
  }
  void Frames(int n, float seconds = 0.05f) {
    for (int i = 0; i < n; ++i) world.Frame(seconds);
  }
};

// Open is at 0.05 s after its first frame and at 0.3 s after five more. Close counts likewise:
// 0.15 s after three frames, still before its event, and 0.25 s after five.
TEST_F(AnimatorTest, TriggerLeadsThroughOpenAndCloseToTheEndEvent) {
  Frames(2);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  animator->SetTrigger("TriOpen");
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Open"));
  EXPECT_FALSE(animator->IsTriggerSet("TriOpen")) << "the transition uses the trigger up";
  Frames(5);  // 0.3 s: past the 0.25 s open clip
  EXPECT_TRUE(animator->IsInState("Shown"));
  EXPECT_NEAR(dialog->transform->localScale.x, 1.0f, 1e-4f);
  animator->SetTrigger("TriClose");
  Frames(3);
  EXPECT_TRUE(animator->IsInState("Close"));
  EXPECT_EQ(receiver->Count("DeactiveBox"), 0);
  EXPECT_TRUE(dialog->activeSelf());
  Frames(2);  // the close clip ends at 0.2 s
  EXPECT_EQ(receiver->Count("DeactiveBox"), 1);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_NEAR(dialog->transform->localScale.x, 0.0f, 1e-4f);
  // Opened again: it starts over from the default state, with no stale trigger.
  dialog->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  animator->SetTrigger("TriOpen");
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Open"));
  EXPECT_EQ(receiver->Count("DeactiveBox"), 1);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTransitionAndPlayJumpsToAState) {
  animator->SetTrigger("TriOpen");
  animator->ResetTrigger("TriOpen");
  Frames(2);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  // The second argument is a fraction of the clip: 0.5 of the 0.2 s close clip gives a state time
  // of 0.1 s. The jump takes effect at once, with no frame in between.
  ASSERT_TRUE(animator->Play("Close", 0.5f));
  EXPECT_TRUE(animator->IsInState("Close"));
  EXPECT_NEAR(animator->currentStateTime(), 0.1f, 1e-5f);
  EXPECT_FALSE(animator->Play("Nowhere"));
  EXPECT_TRUE(animator->IsInState("Close"));
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPausedAndAScaledOneWaits) {
  GameObject* other = GameObject::Create("Other");
  Animator* scaled = other->AddComponent<Animator>();
  scaled->SetController(
      AnimatorBlocks::OpenClose(AnimatorBlocks::PopIn(0.25f), AnimatorBlocks::PopOut(0.2f)));
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  Time::timeScale = 0;
  animator->SetTrigger("TriOpen");
  scaled->SetTrigger("TriOpen");
  // Transitions are still taken at time scale 0. Three frames bring the unscaled animator to 0.15
  // s, while the scaled one enters Open but stays at time 0 and shows the first pose, scale 0.
  Frames(3);
  EXPECT_NEAR(animator->currentStateTime(), 0.15f, 1e-5f);
  EXPECT_GT(dialog->transform->localScale.x, 0.1f);
  EXPECT_TRUE(scaled->IsInState("Open"));
  EXPECT_EQ(scaled->currentStateTime(), 0);
  EXPECT_EQ(other->transform->localScale.x, 0);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesTheTransformToScripts) {
  animator->SetTrigger("TriOpen");
  Frames(2);
  animator->SetEnabled(false);
  dialog->transform->localScale = {3, 3, 3};
  Frames(10);
  EXPECT_EQ(dialog->transform->localScale.x, 3);
  // Enabling starts again from the default state, not from Open, where it was disabled.
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->IsInState("Hidden"));
}

// The resume countdown: a looping one-second tick in unscaled time, counting down while paused;
// the last step ends the pause and destroys the counter from inside its own event.
class Countdown : public Component {
 public:
  int value = 3;
  void UpdateValueCount() {
    // The value goes 3, 2, 1, 0, and the test comes after the decrement, so the third tick is the
    // last.
    if (--value <= 0) {
      Time::timeScale = 1;
      Destroy(gameObject);
    }
  }
  const MethodTable& Methods() const override {
    static const MethodTable table =
        MethodTable().Add<&Countdown::UpdateValueCount>("UpdateValueCount");
    return table;
  }
};

TEST(AnimatorCountdownTest, TicksInUnscaledTimeAndMayDestroyItsOwnObject) {
  World world;
  Time::timeScale = 0;
  GameObject* counter = GameObject::Create("Count");
  Countdown* countdown = counter->AddComponent<Countdown>();
  Animator* animator = counter->AddComponent<Animator>();
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  animator->SetController(
      AnimatorBlocks::Single(AnimatorBlocks::Ticker(1.0f, "UpdateValueCount", true)));
  // The Ref turns false when the object is destroyed, so the test can ask after it without
  // touching the raw pointers, which dangle by then.
  Ref<GameObject> alive(counter);
  for (int i = 0; i < 25; ++i) world.Frame(0.1f);  // 2.5 s: two ticks
  ASSERT_TRUE(alive);
  EXPECT_EQ(countdown->value, 1);
  EXPECT_EQ(Time::timeScale, 0);
  // Ten more frames reach 3.5 s, past the third tick at 3 s.
  for (int i = 0; i < 10; ++i) world.Frame(0.1f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(Time::timeScale, 1);
}

}  // namespace
