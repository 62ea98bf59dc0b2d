#include <cmath>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace {

TEST_F(PhysicsScene, BodyLandsOnMovingGroundWithContactBelowItsCentre) {
  GameObject* ground = Box("Ground", {0, -0.5f, 20}, {10, 1, 60});
  auto* groundHeard = ground->AddComponent<Recorder>();
  MakeRunner({0, 3, 0});
  bool landed = false;
  for (int i = 0; i < 150 && !landed; ++i) {
    ground->transform->localPosition.z -= 0.2f;  // the track runs under the runner
    Step();
    landed = heard->Count("enter", "Ground") > 0;
  }
  ASSERT_TRUE(landed);
  const Recorder::Entry* enter = heard->First("enter", "Ground");
  ASSERT_EQ(enter->contacts.size(), 1u);
  Vector3 local = Local(enter->contacts.back().point);
  EXPECT_LT(local.y, -0.4f);
  EXPECT_NEAR(local.x, 0, 0.05f);
  EXPECT_GT(enter->contacts.back().normal.y, 0.9f);  // from the ground toward the runner
  // The ground's own components hear it too, with the runner's object as the other.
  EXPECT_EQ(groundHeard->Count("enter", "Runner"), 1);

  for (int i = 0; i < 30; ++i) {
    ground->transform->localPosition.z -= 0.2f;
    Step();
  }
  EXPECT_EQ(heard->Count("enter", "Ground"), 1);
  EXPECT_EQ(heard->Count("exit", "Ground"), 0);
  EXPECT_NEAR(runner->transform->position().y, 0, 0.05f);
  EXPECT_NEAR(runner->transform->position().z, 0, 0.01f);
}

TEST_F(PhysicsScene, RunningAcrossFlushTilesMeetsEachTileFromAbove) {
  GameObject* segment = GameObject::Create("Segment");
  for (int i = 0; i < 8; ++i) {
    Box("Tile" + std::to_string(i), {0, -0.5f, i * 4.0f - 2}, {6, 1, 4})
        ->transform->SetParent(segment->transform, false);
  }
  MakeRunner({0, 0.5f, 0});
  Step(30);
  for (int i = 0; i < 100; ++i) {
    segment->transform->localPosition.z -= 0.25f;
    Step();
  }
  int enters = 0;
  for (const Recorder::Entry& e : heard->entries) {
    if (e.what != "enter") continue;
    ++enters;
    ASSERT_EQ(e.contacts.size(), 1u);
    EXPECT_LT(Local(e.contacts.back().point).y, -0.4f)
        << e.other;  // a landing, never a side or front hit
  }
  EXPECT_GE(enters, 6);
  EXPECT_NEAR(runner->transform->position().y, 0, 0.05f);
  EXPECT_NEAR(runner->transform->position().z, 0, 0.01f);
}

TEST_F(PhysicsScene, WalkingOffTheEdgeReportsExitOnce) {
  GameObject* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 8});
  MakeRunner({0, 0.5f, 0});
  ASSERT_TRUE(StepUntil("enter", "Ground", 100));
  ASSERT_TRUE(StepUntil("exit", "Ground", 100, ground, {0, 0, -0.25f}));
  float yAtExit = runner->transform->position().y;
  Step(20);
  EXPECT_EQ(heard->Count("exit", "Ground"), 1);
  EXPECT_LT(runner->transform->position().y, yAtExit - 0.5f);  // nothing holds it up any more
}

struct SideCase {
  float wallX;
  float sign;
  float perFrame;   // how far the script moves the body each frame
  float thickness;  // of the wall
};
class SideHit : public PhysicsScene, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideHit, BodyMovedSidewaysIntoAWallTouchesOnThatSide) {
  StandOnGround();
  SideCase c = GetParam();
  Box("Wall", {c.wallX, 1.5f, 0}, {c.thickness, 3, 6});
  ASSERT_TRUE(StepUntil("enter", "Wall", 100, runner, {c.sign * c.perFrame, 0, 0}));
  Vector3 local = Local(heard->First("enter", "Wall")->contacts.back().point);
  EXPECT_GT(local.x * c.sign, 0.05f);
  EXPECT_GT(local.y, -0.4f);
  EXPECT_EQ(heard->Count("exit", "Ground"), 0);  // still standing while it scrapes the wall
}
// The fast case moves the body past the thin wall in one frame unless the move is swept.
INSTANTIATE_TEST_SUITE_P(BothSides, SideHit,
                         ::testing::Values(SideCase{2.5f, 1, 0.08f, 1},
                                           SideCase{-2.5f, -1, 0.08f, 1},
                                           SideCase{2.5f, 1, 1.6f, 0.2f},
                                           SideCase{-2.5f, -1, 1.6f, 0.2f}),
                         [](const ::testing::TestParamInfo<SideCase>& info) {
                           return std::string(info.param.sign > 0 ? "Right" : "Left") +
                                  (info.param.perFrame > 1 ? "FastIntoThinWall" : "Slow");
                         });

TEST_F(PhysicsScene, FrontContactIsCentredAcrossTheBody) {
  StandOnGround();
  GameObject* barrier = Box("Barrier", {0, 1, 10}, {4, 2, 1});
  ASSERT_TRUE(StepUntil("enter", "Barrier", 200, barrier, {0, 0, -0.3f}));
  Vector3 local = Local(heard->First("enter", "Barrier")->contacts.back().point);
  EXPECT_GE(local.x, -0.05f);
  EXPECT_LE(local.x, 0.05f);
  EXPECT_GT(local.y, -0.4f);
  EXPECT_GT(local.z, 0.4f);  // on the face ahead
}

TEST_F(PhysicsScene, TriggerMovingPastTheBodyEntersOnceOnBothObjects) {
  StandOnGround();
  GameObject* coin = Box("Coin", {0, 1, 8}, {0.6f, 0.6f, 0.2f}, true);
  auto* coinHeard = coin->AddComponent<Recorder>();
  for (int i = 0; i < 60; ++i) {
    coin->transform->localPosition.z -= 0.4f;
    Step();
  }
  EXPECT_EQ(heard->Count("trigger enter", "Coin"), 1);
  EXPECT_EQ(heard->Count("trigger exit", "Coin"), 1);
  EXPECT_EQ(coinHeard->Count("trigger enter", "myCollider"), 1);
  EXPECT_EQ(heard->Count("enter", "Coin"), 0);             // no collision calls for a trigger
  EXPECT_NEAR(runner->transform->position().z, 0, 0.01f);  // and no push
}

TEST_F(PhysicsScene, DisabledColliderReportsNothingUntilEnabledAgain) {
  StandOnGround();
  GameObject* coin = Box("Coin", {0, 1, 6}, {0.6f, 0.6f, 0.2f}, true);
  auto* collider = coin->GetComponent<BoxCollider>();
  collider->SetEnabled(false);
  for (int i = 0; i < 40; ++i) {
    coin->transform->localPosition.z -= 0.4f;
    Step();
  }
  EXPECT_TRUE(heard->entries.empty());
  EXPECT_TRUE(Physics::OverlapSphere(coin->transform->position(), 0.5f).empty());

  coin->transform->localPosition.z = 6;
  collider->SetEnabled(true);
  ASSERT_TRUE(StepUntil("trigger enter", "Coin", 40, coin, {0, 0, -0.4f}));
}

TEST_F(PhysicsScene, DisablingDuringContactDropsItWithoutExit) {
  StandOnGround();
  runner->GetComponent<Recorder>()->entries.clear();
  GameObject* ground = GameObject::Find("Ground");
  ground->GetComponent<BoxCollider>()->SetEnabled(false);
  Step(3);
  EXPECT_EQ(heard->Count("exit", "Ground"), 0);
  EXPECT_LT(runner->transform->position().y, -0.01f);  // and it no longer holds the runner
}

struct RollCase {
  bool rolling;
  int enters;
};
class Roll : public PhysicsScene, public ::testing::WithParamInterface<RollCase> {};

TEST_P(Roll, ShrinkingTheChildColliderChangesItsContacts) {
  StandOnGround();
  if (GetParam().rolling) {
    myCollider->transform->localScale.y = 1;  // half height, and the centre half as high
    myCollider->transform->localPosition.y = 0.5f;
  }
  // A bar to roll under: its underside at y = 1.4.
  GameObject* bar = Box("Bar", {0, 2.4f, 10}, {6, 2, 1});
  for (int i = 0; i < 60; ++i) {
    bar->transform->localPosition.z -= 0.3f;
    Step();
  }
  EXPECT_EQ(heard->Count("enter", "Bar"), GetParam().enters);
  EXPECT_EQ(heard->Count("exit", "Ground"), 0);
}
INSTANTIATE_TEST_SUITE_P(StandingOrRolling, Roll,
                         ::testing::Values(RollCase{false, 1}, RollCase{true, 0}));

TEST_F(PhysicsScene, ScaleChangeOnTheChildIsFollowedWhileTouching) {
  StandOnGround();
  // Twice as wide: the collider now reaches a wall it did not touch before.
  Box("Wall", {1.5f, 1.5f, 0}, {1, 3, 6});
  Step(3);
  ASSERT_EQ(heard->Count("enter", "Wall"), 0);
  myCollider->transform->localScale.x = 2;
  Step(2);
  EXPECT_EQ(heard->Count("enter", "Wall"), 1);
}

// World speed at its top: the bonus ramp's game speed 10, doubled while flying, at 30 units a
// second per unit of game speed: 600 units a second, 12 units per physics step.
struct FastCase {
  const char* what;
  bool trigger;
  float perStep;
};
class TopSpeed : public PhysicsScene, public ::testing::WithParamInterface<FastCase> {};

TEST_P(TopSpeed, ThinObstacleDoesNotPassThroughUnseen) {
  StandOnGround(2000);
  FastCase c = GetParam();
  GameObject* thin = Box("Thin", {0, 1, 41}, {4, 2, 0.2f}, c.trigger);
  for (int i = 0; i < 10; ++i) {
    thin->transform->localPosition.z -= c.perStep;
    Step();
  }
  ASSERT_LT(thin->transform->localPosition.z, -20);  // it went all the way past
  EXPECT_EQ(heard->Count(c.what, "Thin"), 1);
}
INSTANTIATE_TEST_SUITE_P(Speeds, TopSpeed,
                         ::testing::Values(FastCase{"enter", false, 12},
                                           FastCase{"trigger enter", true, 12},
                                           FastCase{"enter", false, 20},
                                           FastCase{"trigger enter", true, 20}),
                         [](const ::testing::TestParamInfo<FastCase>& info) {
                           return std::string(info.param.trigger ? "Trigger" : "Barrier") +
                                  std::to_string(static_cast<int>(info.param.perStep)) + "PerStep";
                         });

TEST_F(PhysicsScene, RecycledTrackPieceJumpsWithoutSweepingThroughTheBody) {
  StandOnGround(2000);
  GameObject* coin = Box("Coin", {0, 1, -100}, {0.6f, 0.6f, 0.2f}, true);
  Step();
  coin->transform->localPosition.z = 200;  // from behind the runner to far ahead
  Step(3);
  EXPECT_EQ(heard->Count("trigger enter", "Coin"), 0);
}

TEST_F(PhysicsScene, FastPushedFallDoesNotPassThroughThinGround) {
  Box("Ground", {0, -0.1f, 0}, {10, 0.2f, 10});
  MakeRunner({0, 6, 0});
  Step();
  body().AddForce({0, -400, 0}, ForceMode::VelocityChange);  // 8 units per step
  Step(10);
  EXPECT_EQ(heard->Count("enter", "Ground"), 1);
  EXPECT_GT(runner->transform->position().y, -0.1f);
}

TEST_F(PhysicsScene, DestroyingTheOtherObjectInsideTheCallbackIsSafe) {
  StandOnGround();
  struct DestroyOnTouch : Component {
    void OnTriggerEnter(Collider& other) override { Destroy(gameObject); }
  };
  GameObject* coin = Box("Coin", {0, 1, 3}, {0.6f, 0.6f, 0.2f}, true);
  coin->AddComponent<DestroyOnTouch>();
  Ref<GameObject> alive(coin);
  for (int i = 0; i < 20; ++i) {
    if (alive) alive->transform->localPosition.z -= 0.4f;
    Step();
  }
  EXPECT_FALSE(alive);
  EXPECT_EQ(heard->Count("trigger enter", "Coin"), 1);
  EXPECT_EQ(heard->Count("trigger exit", "Coin"), 0);
  EXPECT_TRUE(physics.touching().size() >= 1);  // the ground is still there
}

}  // namespace
