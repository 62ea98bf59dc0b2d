// The runner on the real track, driven by scripted swipes.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiSystem.h"
#include "platform/ads/Ads.h"
#include "platform/ads/TestAdProvider.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"
#include "track/ShadowFixed.h"

namespace {
using HeroMoves = RunningGame;

// In addMoreMove, 1 is a waiting left, 2 a waiting right and 0 nothing. The waiting left is
// replayed once the runner stands on lane -1 at x -5, where it must not start another move.
TEST_F(HeroMoves, SecondQuickLeftIsQueuedThenDroppedOnTheLeftLane) {
  Swipe("left");
  Frames(5);
  ASSERT_TRUE(hero().mesStartMove);
  Swipe("left");  // arrives while the first move runs: queued
  Frames(4);
  EXPECT_TRUE(hero().mesStartMove);
  EXPECT_EQ(hero().addMoreMove, 1);
  Seconds(1);
  EXPECT_NEAR(at().x, -5, 1e-4);
  EXPECT_EQ(hero().numberLaneOld, -1);
  EXPECT_TRUE(hero().doneMoveLeftRight) << "the replay on the left lane is dropped";
}

TEST_F(HeroMoves, QueuedRightFromTheLeftIsPerformedWhenTheMoveEnds) {
  Swipe("left");
  Frames(5);
  Swipe("right");
  Frames(4);
  EXPECT_EQ(hero().addMoreMove, 2);
  // Ending at x 0 could also mean the runner turned back halfway, so the loop watches for lane -1
  // to prove that the first move was completed.
  bool sawLeftLane = false;
  for (int i = 0; i < 60; ++i) {
    Frame();
    if (hero().numberLaneOld == -1) sawLeftLane = true;
  }
  EXPECT_TRUE(sawLeftLane);
  EXPECT_NEAR(at().x, 0, 1e-4);
  EXPECT_EQ(hero().addMoreMove, 0);
}

TEST_F(HeroMoves, EdgeLaneSwipeIgnoredInTheTutorialOtherwiseHeadsForTheWall) {
  Swipe("left");
  Seconds(1);
  ASSERT_EQ(hero().numberLaneOld, -1);
  // Both halves send the same swipe from the same lane, so only gameGuide decides whether the
  // target stays at -1 or becomes -2.
  Modules::gameGuide = "YES";
  Modules::stepGuide = 1;
  Swipe("left");
  Frames(8);
  EXPECT_FALSE(hero().mesStartMove);
  EXPECT_EQ(hero().numberLaneNew, -1);
  Modules::gameGuide = "NO";
  Swipe("left");
  Frames(8);
  EXPECT_TRUE(hero().mesStartMove);
  EXPECT_EQ(hero().numberLaneNew, -2) << "no lane clamp: the wall stops the move";
  EXPECT_LT(at().x, -5);
}

TEST_F(HeroMoves, TutorialStepsAdvanceWithTheMatchingActions) {
  // The five swipes take six seconds in all, and a barrier in that time could end the run.
  OpenRoad();
  Modules::gameGuide = "YES";
  Modules::stepGuide = 0;
  struct Step {
    const char* swipe;
    float settle;
    int stepAfter;
  };
  // A right swipe at step 0 is performed but is not the action asked for.
  const Step steps[] = {
      {"right", 1, 0}, {"left", 1, 1}, {"right", 1, 2}, {"up", 2, 3}, {"down", 1, 4}};
  // The jump gets two seconds to settle so that the runner is down again before the roll is asked
  // for.
  for (const Step& step : steps) {
    Swipe(step.swipe);
    Seconds(step.settle);
    EXPECT_EQ(Modules::stepGuide, step.stepAfter) << step.swipe;
  }
}

TEST_F(HeroMoves, SideMoveDuringAJumpKeepsTheJumpClip) {
  Swipe("up");
  Frames(8);
  ASSERT_FALSE(hero().doneJumpHero);
  // The clip is captured after take-off and compared later, so the test accepts whichever jump
  // clip was started.
  TypeAniRun jumpClip = hero().mesAniRunNow;
  ASSERT_TRUE(IsJumpClip(jumpClip));
  Swipe("right");
  // Requiring height and lane in the same frame proves that the side move finished during the jump
  // and not after landing.
  bool reachedLaneInTheAir = false;
  for (int i = 0; i < 30; ++i) {
    Frame();
    if (hero().numberLaneOld == 1 && at().y > 0.5f) reachedLaneInTheAir = true;
  }
  EXPECT_TRUE(reachedLaneInTheAir);
  EXPECT_EQ(hero().mesAniRunNow, jumpClip) << "no side clip in a normal jump";
}

TEST_F(HeroMoves, RollDuringTheRiseStopsItAndHalvesTheColliderUntilTheClipEnds) {
  Swipe("up");
  Frames(10);
  ASSERT_TRUE(hero().mesStartJump);
  float heightAtRoll = 0;
  Swipe("down");
  // The swipe takes a few frames to be recognised. Stopping as soon as isDown is set samples the
  // height where the roll begins, which the later check compares against.
  for (int i = 0; i < 6 && !hero().isDown; ++i) Frame();
  heightAtRoll = at().y;
  ASSERT_TRUE(hero().isDown);
  EXPECT_FALSE(hero().mesStartJump);
  Transform* box = hero().myCollider->transform;
  // Scale and centre are halved together so that a box standing on its parent's origin keeps
  // standing there: a centre of 1 and a height of 2 span 0 to 2, then 0 to 1.
  EXPECT_FLOAT_EQ(box->localScale.y, hero().originScaleY * 0.5f);
  EXPECT_FLOAT_EQ(box->localPosition.y, hero().originPointY * 0.5f);
  Frames(3);
  EXPECT_LT(at().y, heightAtRoll) << "pushed down";
  Seconds(0.5f);
  EXPECT_TRUE(hero().isDown) << "the roll lasts as long as its clip";
  // The roll is still on after about 0.55 s and must be over by about 1.15 s, when the collider
  // has its full size back.
  Seconds(0.6f);
  EXPECT_FALSE(hero().isDown);
  EXPECT_FLOAT_EQ(box->localScale.y, hero().originScaleY);
  EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::runNormal);
}

TEST_F(HeroMoves, RiseDivisorReachesOneAndAHalfAfterFiftyFrames) {
  hero().jumpNormalHeight = 80;  // a rise long enough to watch
  // Calling MoveUp directly skips swipe recognition, so frame 1 of the count is frame 1 of the
  // rise. The divisor starts at 1 and grows by 0.01 a frame: 1.49 after 49 frames, 1.5 after 50,
  // then it stays.
  hero().MoveUp(true);
  Frames(49);
  EXPECT_NEAR(hero().timeBeginJump, 1.49f, 1e-4);
  Frames(1);
  EXPECT_NEAR(hero().timeBeginJump, 1.5f, 1e-4);
  Frames(10);
  EXPECT_NEAR(hero().timeBeginJump, 1.5f, 1e-4);
}

TEST_F(HeroMoves, PlainJumpHoldsAFifthOfASecondAtItsApex) {
  OpenRoad();
  hero().MoveUp(true);
  int atTop = 0;
  for (int i = 0; i < 120 && hero().mesStartJump; ++i) {
    Frame();
    // mesStartJump stays set through the rise and the hold, so the height test separates the two.
    // A hold of 0.2 s is about 12 frames at 60 a second.
    if (hero().mesStartJump && at().y >= hero().maxHeightJump - 1e-4f) ++atTop;
  }
  ASSERT_FALSE(hero().mesStartJump);
  // Frames spent at the top: the hold of 0.2 s, give or take the frame that ends it.
  EXPECT_NEAR(atTop * kFrame, 0.2f, 1.5f * kFrame);
  // The flags change in order: mesStartJump drops when the hold ends, checkFalling covers the
  // descent, and doneJumpHero returns on landing.
  EXPECT_TRUE(hero().checkFalling);
  Seconds(1.5f);
  EXPECT_TRUE(hero().doneJumpHero) << "landed";
  EXPECT_EQ(hero().statusHero, StatusHero::run);
  EXPECT_NEAR(at().y, 0, 0.05f);
}

TEST_F(HeroMoves, LeavingThePlayAreaEndsTheRunWithoutASaveMeOffer) {
  Modules::coinPlayer = 12;
  int coinsBefore = Modules::totalCoin;
  hero().transform->SetPosition({0, -60, 0});  // below the track, far under any ground
  Frame();
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(Modules::totalCoin, coinsBefore + 12) << "the run is settled at once";
  // The offer would be a delayed call, so a pending ShowBoxSaveMe would betray it before any box
  // appears.
  EXPECT_FALSE(hero().IsInvoking("ShowBoxSaveMe"));
}

TEST_F(HeroMoves, SwipeMovesTheRunnerInTheFrameAfterItIsRecognised) {
  float x = at().x;
  Swipe("right");
  int frames = 0;
  // Recognition may take up to ten frames, but once the move has started a single frame must
  // already shift x.
  while (!hero().mesStartMove && frames < 10) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(hero().mesStartMove);
  Frame();
  EXPECT_GT(at().x, x);
}
}  // namespace

namespace {
using RunCycle = RunningGame;

TEST_F(RunCycle, ANewRunStartsOnTheRunnersSpotAMomentAfterOneEnds) {
  hero().transform->SetPosition({0, -60, 0});
  Frame();
  ASSERT_EQ(Modules::statusGame, StatusGame::over);
  // The restart has to fall between two and three seconds after the end.
  Seconds(2);
  EXPECT_EQ(Modules::statusGame, StatusGame::over) << "the finished run stays on screen a moment";
  Seconds(1);
  EXPECT_NE(Modules::statusGame, StatusGame::over) << "the next run has started";
  for (int i = 0; i < 240 && Modules::statusGame != StatusGame::play; ++i) Frame();
  ASSERT_EQ(Modules::statusGame, StatusGame::play) << "after the start animation";
  EXPECT_NEAR(at().x, 0, 1e-4);
  // The runner was left at -60, so this shows it was put back. It may still be settling, hence the
  // loose limit here and the tight one a second later.
  EXPECT_GT(at().y, -1);
  EXPECT_EQ(hero().numberLaneOld, 0);
  Seconds(1);
  EXPECT_NEAR(at().y, 0, 0.05f) << "standing on the track again";
}
}  // namespace

namespace {
using SwipesAndTheUi = RunningGame;

TEST_F(SwipesAndTheUi, AnAdvertOverTheGameTakesThePressInsteadOfTheRunner) {
  OpenRoad();
  Ads::SetProvider(std::make_unique<TestAdProvider>(true));  // as with --test-ads in a window
  Ads::ShowInterstitial();
  Frames(2);  // the advert is laid out and drawn
  ASSERT_NE(GameObject::Find("TestAdPlaceholder"), nullptr);
  // The advert must really cover the screen at this point, or the ignored swipe below would prove
  // nothing.
  ASSERT_NE(UiSystem::Get().HitTest({240, 400}), nullptr);
  Swipe("left");
  Frames(10);
  EXPECT_EQ(hero().numberLaneNew, 0);
  EXPECT_FALSE(hero().mesStartMove);
  Seconds(2);  // the advert is gone
  // Repeating the same swipe after the advert shows that the advert was what blocked the first
  // one.
  Swipe("left");
  Frames(10);
  EXPECT_EQ(hero().numberLaneNew, -1);
}
}  // namespace

namespace {
using RunnerShadow = RunningGame;

TEST_F(RunnerShadow, StaysOnTheGroundUnderTheRunnerAndHidesWithoutGround) {
  auto* shadow = Modules::mainCharacter->GetComponent<ShadowFixed>();
  ASSERT_NE(shadow, nullptr);
  ASSERT_TRUE(shadow->shadowShow);
  hero().MoveUp(true);
  Frames(15);
  ASSERT_GT(at().y, 1.5f);
  // The runner is above 1.5 while the shadow stays near 0.1, so the shadow follows the ground in
  // height and the runner only sideways.
  Vector3 laid = shadow->shadowShow->transform->position();
  EXPECT_NEAR(laid.y, 0.1f, 0.02f);
  EXPECT_NEAR(laid.x, at().x, 0.02f);
  // Gravity is off so that the runner stays at the spot beside the track while the frame looks for
  // ground.
  hero().GetComponent<Rigidbody>()->useGravity = false;
  hero().transform->SetPosition({40, 3, 0});  // far beside the track
  Frame();
  EXPECT_FALSE(shadow->shadowShow->activeSelf());
}
}  // namespace
