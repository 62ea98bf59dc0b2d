/*
 * Steps an Animation component through a World in frames of chosen length and checks the poses,
 * clip times and events that result. The fixture builds a small hierarchy with a player and a
 * receiver on its root; a test adds a clip, plays it by name, runs frames and reads the outcome.
 * Expected values follow by hand from frame count, frame length and clip speed.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "tests/engine/anim/AnimTestObjects.h"

namespace {

struct ClipPlayerTest : ::testing::Test {
  World world;
  GameObject* hero = GameObject::Create("Hero");
  // The bone sits two levels below the player, yet clips address it as plain Bone, without Hips in
  // the path.
  GameObject* bone =
      GameObject::Create("Bone", GameObject::Create("Hips", hero->transform)->transform);
  Animation* player = hero->AddComponent<Animation>();
  Receiver* receiver = hero->AddComponent<Receiver>();

  void Frames(int n, float seconds) {
    for (int i = 0; i < n; ++i) world.Frame(seconds);
  }
};

// At speed 2 a 0.1 s frame moves the clip 0.2 s: four frames reach 0.8 s, so x is 0.8 * 4 = 3.2,
// and the fifth reaches the end.
TEST_F(ClipPlayerTest, OnceClipAtDoubleSpeedEndsAfterHalfItsLengthAndHoldsItsLastPose) {
  player->AddClip(SlideClip("Roll", "Bone", 1.0f, 4.0f, WrapMode::Once));
  player->GetState("Roll")->speed = 2;
  ASSERT_TRUE(player->Play("Roll"));
  Frames(4, 0.1f);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(bone->transform->localPosition.x, 3.2f, 1e-4f);
  Frames(1, 0.1f);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NEAR(bone->transform->localPosition.x, 4.0f, 1e-4f);
  // The pose stays, and from now on a script may move the bone without being overwritten.
  bone->transform->localPosition.y = 7;
  Frames(3, 0.1f);
  EXPECT_NEAR(bone->transform->localPosition.x, 4.0f, 1e-4f);
  EXPECT_EQ(bone->transform->localPosition.y, 7);
  // Playing it again starts over.
  player->Play("Roll");
  Frames(1, 0.1f);
  EXPECT_NEAR(bone->transform->localPosition.x, 0.8f, 1e-4f);
}

TEST_F(ClipPlayerTest, LoopClipNeverStops) {
  player->AddClip(SlideClip("Run", "Bone", 0.5f, 1.0f, WrapMode::Loop));
  player->Play("Run");
  // This makes 7 s, exactly 14 rounds of 0.5 s, so rounding may leave the time just after a wrap
  // or just before one. Hence the range check, and x compared with the time the state reports.
  Frames(100, 0.07f);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(player->IsPlaying("Run"));
  float t = player->GetState("Run")->time();
  EXPECT_GE(t, 0);
  EXPECT_LT(t, 0.5f);
  EXPECT_NEAR(bone->transform->localPosition.x, t / 0.5f, 1e-3f);
}

TEST_F(ClipPlayerTest, PlayingAnotherClipReplacesTheOldOne) {
  player->AddClip(SlideClip("Run", "Bone", 1.0f, 1.0f, WrapMode::Loop));
  auto jump = std::make_shared<AnimationClip>();
  jump->name = "Jump";
  jump->SetCurve("Hips", AnimatedProperties::LocalPosition, 1, AnimationCurve::Linear(0, 0, 1, 2));
  player->AddClip(jump);
  player->Play("Run");
  Frames(3, 0.1f);
  player->Play("Jump");
  EXPECT_TRUE(player->IsPlaying("Jump"));
  EXPECT_FALSE(player->IsPlaying("Run"));
  // Run moves x between 0 and 1, so -5 survives only if Run has stopped writing.
  bone->transform->localPosition.x = -5;
  Frames(2, 0.1f);
  EXPECT_EQ(bone->transform->localPosition.x, -5) << "the replaced clip still writes";
  EXPECT_NEAR(bone->transform->parent()->localPosition.y, 0.4f, 1e-4f);
  EXPECT_EQ(player->GetState("Run")->time(), 0) << "a replaced clip rewinds";
}

struct EventCase {
  float frame;
  WrapMode mode;
  int frames;
  int atStart, atMiddle, atEnd;
};

class ClipEventTest : public ClipPlayerTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ClipEventTest, EventsFireOnceEachTimeTheirTimeIsPassed) {
  const EventCase c = GetParam();
  auto clip = SlideClip("Wave", "Bone", 1.0f, 1.0f, c.mode);
  clip->AddEvent(0, "Tick");
  clip->AddEvent(0.45f, "Mark");
  clip->AddEvent(1.0f, "End");
  hero->AddComponent<Receiver>();  // each event reaches every component that has the method
  player->AddClip(clip);
  player->Play("Wave");
  Frames(c.frames, c.frame);
  std::vector<Receiver*> receivers = hero->GetComponents<Receiver>();
  ASSERT_EQ(receivers.size(), 2u);
  for (Receiver* r : receivers) {
    EXPECT_EQ(r->Count("Tick"), c.atStart);
    EXPECT_EQ(r->Count("Mark"), c.atMiddle);
    EXPECT_EQ(r->Count("End"), c.atEnd);
  }
}

// In the loop row, 2.4 s pass the start at 0, 1 and 2 s, the middle at 0.45 and 1.45 s, and the
// end at 1 and 2 s, giving 3, 2 and 2. The Once rows run on past the clip's end to show that
// nothing repeats.
INSTANTIATE_TEST_SUITE_P(
    Steps, ClipEventTest,
    ::testing::Values(
        EventCase{0.05f, WrapMode::Once, 40, 1, 1, 1},  // lands on some, passes others
        EventCase{0.3f, WrapMode::Once, 10, 1, 1, 1},   // steps over 0.45
        EventCase{2.0f, WrapMode::Once, 3, 1, 1, 1},    // one frame crosses the whole clip
        EventCase{0.3f, WrapMode::Loop, 8, 3, 2, 2}));  // 2.4 s of a 1 s loop

TEST_F(ClipPlayerTest, AnEventThatDeactivatesTheObjectStopsTheRestOfTheStep) {
  auto clip = SlideClip("Die", "Bone", 1.0f, 1.0f, WrapMode::Once);
  clip->AddEvent(0.2f, "Hide");
  clip->AddEvent(0.3f, "Mark");
  player->AddClip(clip);
  player->Play("Die");
  // This single frame crosses both events. Hide at 0.2 s deactivates the object, so Mark at 0.3 s
  // must not be delivered although its time has passed too.
  world.Frame(0.5f);
  EXPECT_FALSE(hero->activeSelf());
  EXPECT_EQ(receiver->Count("Hide"), 1);
  EXPECT_EQ(receiver->Count("Mark"), 0);
}

TEST_F(ClipPlayerTest, ActiveTrackSwitchesADescendantOnAndOff) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Blink";
  clip->SetCurve("Bone", AnimatedProperties::Active, 0,
                 AnimationCurve({{0, 1}, {0.5f, 0}}, AnimationCurve::Interpolation::Constant));
  // The last key is at 0.5 s; a length of 1 s keeps the check at 0.6 s inside the clip, where the
  // constant curve holds 0.
  clip->length = 1;
  player->AddClip(clip);
  player->Play("Blink");
  world.Frame(0.2f);
  EXPECT_TRUE(bone->activeSelf());
  world.Frame(0.4f);
  EXPECT_FALSE(bone->activeSelf());
}

}  // namespace

namespace {

// A widget property from another library: the track reaches it through the registry by name.
class Fader : public Component {
 public:
  float alpha = 1;
};

TEST_F(ClipPlayerTest, RegisteredPropertiesAreAnimatedLikeBuiltInOnes) {
  AnimatedProperty::Register(
      {"test.alpha", 1, [](GameObject& target, const float* values, unsigned) {
         // A target without a Fader is skipped. The property is registered with one channel, so
         // just values[0] is read.
         if (auto* f = target.GetComponent<Fader>()) f->alpha = values[0];
       }});
  auto* fader = bone->AddComponent<Fader>();
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "FadeOut";
  ASSERT_TRUE(clip->SetCurve("Bone", "test.alpha", 0, AnimationCurve::Linear(0, 1, 1, 0)));
  EXPECT_FALSE(clip->SetCurve("Bone", "test.alpha", 1, AnimationCurve::Constant(0)))
      << "it has one channel";
  EXPECT_FALSE(clip->SetCurve("Bone", "noSuchProperty", 0, AnimationCurve::Constant(0)));
  player->AddClip(clip);
  player->Play("FadeOut");
  // 0.75 s into a fall from 1 to 0 leaves 0.25.
  Frames(3, 0.25f);
  EXPECT_NEAR(fader->alpha, 0.25f, 1e-5f);
}

}  // namespace
