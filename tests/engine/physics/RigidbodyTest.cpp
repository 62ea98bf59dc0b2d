/*
 * Checks how a Rigidbody moves its object and which contacts are heard, frame by frame. The tests
 * set up a runner or a cart, change the body or the transform from outside as a script would, run
 * frames with Step, and then read the transform and the Recorder's entries. Step uses frames of
 * 0.02 s, so 50 of them make a second. StandOnGround clears the recorder once the runner has
 * settled, so tests that start with it count only what happens afterwards.
 */
#include "PhysicsScene.h"
#include "engine/core/RenderPoses.h"
#include "engine/physics/Physics.h"

namespace {

// The wall's near face is at x = 2.5 and the runner is 0.5 wide on each side, so they meet near x
// = 2, after about 20 moves of 0.1. The limit of 60 leaves ample room.
TEST_F(PhysicsScene, KinematicBodyMovedByScriptStillReportsContacts) {
  Box("Wall", {3, 1, 0}, {1, 4, 4});
  MakeRunner({0, 0, 0});
  body().isKinematic = true;
  body().useGravity = false;
  ASSERT_TRUE(StepUntil("enter", "Wall", 60, runner, {0.1f, 0, 0}));
  // The point is read in the collider's own space, where positive x is the side facing the wall.
  EXPECT_GT(Local(heard->First("enter", "Wall")->contacts.back().point).x, 0.05f);
  // Kinematic: nothing pushes it back out; it stays where the script put it.
  float x = runner->transform->position().x;
  Step(5);
  EXPECT_EQ(runner->transform->position().x, x);
  ASSERT_TRUE(StepUntil("exit", "Wall", 60, runner, {-0.1f, 0, 0}));
}

TEST_F(PhysicsScene, GravityAndKinematicAreReadEachStep) {
  MakeRunner({0, 10, 0});
  body().useGravity = false;
  Step(20);
  EXPECT_EQ(runner->transform->position().y, 10);
  body().useGravity = true;
  Step(30);  // 0.6 s of free fall: 1.77 units
  EXPECT_LT(runner->transform->position().y, 8.5f);
  // The body is still falling when it turns kinematic, so the speed it has gathered must not carry
  // it on.
  body().isKinematic = true;
  float y = runner->transform->position().y;
  Step(20);
  EXPECT_EQ(runner->transform->position().y, y);
}

TEST_F(PhysicsScene, VelocityChangeIsAddedAtOnce) {
  MakeRunner({0, 10, 0});
  body().useGravity = false;
  Step();
  body().AddForce({0, -7, 0}, ForceMode::VelocityChange);
  // Read before any further step: the change shows in the velocity at once, not only after the
  // next frame.
  EXPECT_NEAR(body().velocity().y, -7, 1e-4f);
  Step(10);  // 0.2 s at 7 units a second
  EXPECT_NEAR(runner->transform->position().y, 10 - 1.4f, 1e-3f);
  body().SetVelocity(Vector3::zero());
  body().SetAngularVelocity(Vector3::zero());
  EXPECT_EQ(body().velocity(), Vector3::zero());
}

TEST_F(PhysicsScene, SleepingBodyStaysUntilWoken) {
  MakeRunner({0, 10, 0});
  Step();
  body().Sleep();
  EXPECT_TRUE(body().IsSleeping());
  float y = runner->transform->position().y;
  Step(20);
  EXPECT_EQ(runner->transform->position().y, y);
  EXPECT_TRUE(body().IsSleeping());
  body().WakeUp();
  EXPECT_FALSE(body().IsSleeping());
  Step(30);
  // 30 frames of free fall from rest cover about 1.77 units, so 1.5 leaves some margin.
  EXPECT_LT(runner->transform->position().y, y - 1.5f);
}

// Both counts must stay at zero: falling asleep must not end the contact, and waking must not
// report it a second time.
TEST_F(PhysicsScene, SleepingBodyKeepsItsGroundContact) {
  StandOnGround();
  body().Sleep();
  Step(5);
  body().WakeUp();
  Step(5);
  EXPECT_EQ(heard->Count("exit", "Ground"), 0);
  EXPECT_EQ(heard->Count("enter", "Ground"), 0);
}

TEST_F(PhysicsScene, RestingBodyDoesNotFallAsleepByItself) {
  StandOnGround();
  Step(200);  // four seconds at rest
  EXPECT_FALSE(body().IsSleeping());
}

// The ground reaches from x = -15 to 15, so the runner still stands on it at x = 5 and the move
// must not cause an exit.
TEST_F(PhysicsScene, ScriptTeleportOfADynamicBodyIsKept) {
  StandOnGround();
  runner->transform->localPosition = {5, 0.0f, 0};
  Step();
  EXPECT_NEAR(runner->transform->position().x, 5, 1e-4f);
  EXPECT_EQ(heard->Count("exit", "Ground"), 0);
}

TEST_F(PhysicsScene, ColliderAddedBeforeItsBodyJoinsTheBody) {
  GameObject* root = GameObject::Create("Root");
  root->transform->localPosition = {0, 10, 0};
  GameObject* child = GameObject::Create("Child", root->transform);
  auto* collider = child->AddComponent<BoxCollider>();
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  auto* rb = root->AddComponent<Rigidbody>();
  // The link is made when the body is added, with no step needed. Disabling the body undoes it
  // just as directly.
  EXPECT_EQ(collider->attachedRigidbody(), rb);
  Step(20);
  EXPECT_LT(root->transform->position().y, 9.5f);
  // Without its body the collider stays where it is, as a static one.
  rb->SetEnabled(false);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  float y = root->transform->position().y;
  Step(10);
  EXPECT_EQ(root->transform->position().y, y);
}

}  // namespace

namespace {
TEST_F(PhysicsScene, BodyOfTwoCollidersReportsEachOfThem) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* cart = GameObject::Create("Cart");
  cart->transform->localPosition = {0, 2, 0};
  cart->AddComponent<Rigidbody>()->freezeRotation = true;
  auto* cartHeard = cart->AddComponent<Recorder>();
  GameObject* left = Box("Left", {-1, 0.5f, 0}, {1, 1, 1});
  GameObject* right = Box("Right", {1, 0.5f, 0}, {1, 1, 1});
  // Passing false keeps the local position, so the boxes become offsets from the cart: Left goes
  // to {-1, 2.5, 0} in the world. Their undersides are then level with the cart's origin, which is
  // why the cart comes to rest at y = 0.
  left->transform->SetParent(cart->transform, false);
  right->transform->SetParent(cart->transform, false);
  Step(60);
  EXPECT_NEAR(cart->transform->position().y, 0, 0.05f);
  // Each collider touching the ground is its own pair, both heard on the body's object.
  ASSERT_EQ(cartHeard->Count("enter", "Ground"), 2);
  std::vector<Collider*> mine;
  for (const Recorder::Entry& e : cartHeard->entries)
    if (e.what == "enter") mine.push_back(e.contacts.back().thisCollider);
  // Two enters could also come from one collider reported twice, so the colliders themselves are
  // compared.
  EXPECT_NE(mine[0], mine[1]);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.gameObject(), right);
  EXPECT_EQ(hit.rigidbody, cart->GetComponent<Rigidbody>());
}
}  // namespace

namespace {
// Where a frame draws the runner's body: its transform plus the interpolation shift.
float DrawnY(GameObject* object) {
  return object->transform->position().y + RenderPoses::DrawOffset(*object->transform).y;
}

// One second holds 60 frames but only 50 steps of 0.02 s, so without interpolation 10 frames have
// no step and draw the body where it was. With interpolation each frame must draw it lower.
TEST_F(PhysicsScene, AnInterpolatedFallMovesInEveryFrameAtSixtyFramesAndFiftySteps) {
  MakeRunner({0, 50, 0});
  world.Frame(1.0f / 60);
  struct Case {
    RigidbodyInterpolation mode;
    int stillFrames;  // of 60: frames drawn where the frame before was
  };
  for (Case c :
       {Case{RigidbodyInterpolation::None, 10}, Case{RigidbodyInterpolation::Interpolate, 0}}) {
    body().interpolation = c.mode;
    // One frame runs in the new mode before counting, so the first comparison does not mix two
    // modes.
    world.Frame(1.0f / 60);
    int still = 0;
    float last = DrawnY(runner);
    for (int i = 0; i < 60; ++i) {
      world.Frame(1.0f / 60);
      float y = DrawnY(runner);
      // The body only falls, so a drawn height that is not below the last one counts as still.
      if (y >= last) ++still;
      last = y;
    }
    EXPECT_EQ(still, c.stillFrames) << static_cast<int>(c.mode);
  }
  // A script move since the last step is drawn where the script put the body.
  runner->transform->SetPosition({0, 40, 0});
  // Exact equality means the interpolation shift must be zero here, not merely small.
  EXPECT_EQ(DrawnY(runner), 40);
}
}  // namespace
