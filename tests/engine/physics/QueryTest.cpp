/*
 * Checks what physics queries see: rays and sphere overlaps in small scenes, collider bounds, and
 * the physics section of a state snapshot. Tests on the PhysicsScene fixture place objects with
 * Box, MakeRunner or StandOnGround and then ask the static Physics functions, which find the
 * fixture's world without being handed it. Several of them query right after creating the objects,
 * with no Step between, so a collider has to be findable as soon as it is added. One test uses a
 * World that has no PhysicsWorld, where the same calls must find nothing.
 */
#include <algorithm>

#include "PhysicsScene.h"
#include "engine/app/Snapshot.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSnapshot.h"
#include "engine/physics/SphereCollider.h"

namespace {

// The game's layers, as fixed in the engine's layer table.
constexpr int terrain = 8;
// These are layer numbers, not masks. A query takes one bit per layer, so barrier is passed as 1
// << 9, which is 512.
constexpr int barrier = 9;

TEST(Layers, GameLayersHaveTheirNames) {
  EXPECT_EQ(LayerMask::NameToLayer("ZRV-Terrain"), terrain);
  EXPECT_EQ(LayerMask::NameToLayer("ZRV-Barrier"), barrier);
}

// The boxes cover z from -10 to -2 and from 2 to 10, so the ray at z = 0 falls through the gap
// between them and the one at z = 6 meets Far.
TEST_F(PhysicsScene, RayDownOverAGapHitsNothing) {
  Box("Near", {0, -0.5f, -6}, {10, 1, 8});
  Box("Far", {0, -0.5f, 6}, {10, 1, 8});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_TRUE(Physics::Raycast({0, 5, 6}, Vector3::down(), hit));
  EXPECT_EQ(hit.gameObject()->name, "Far");
}

TEST_F(PhysicsScene, RayDownOverStackedBoxesReturnsTheNearest) {
  Box("Lower", {0, 0.5f, 0}, {2, 1, 2}, false, terrain);
  Box("Upper", {0, 1.5f, 0}, {2, 1, 2}, false, barrier);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.3f, 50, 0.2f}, Vector3::down(), hit));
  EXPECT_EQ(hit.gameObject()->name, "Upper");
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);
  // Upper is centred at 1.5 and 1 high, so its top is at 2, and 50 - 2 = 48. The 47.9 ray below
  // ends 0.1 short of it.
  EXPECT_NEAR(hit.distance, 48, 1e-2f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  // A mask that leaves the upper box out reaches the lower one.
  ASSERT_TRUE(
      Physics::Raycast({0.3f, 50, 0.2f}, Vector3::down(), hit, Mathf::Infinity, 1 << terrain));
  EXPECT_EQ(hit.gameObject()->name, "Lower");
  // A ray too short to reach either hits nothing.
  EXPECT_FALSE(Physics::Raycast({0.3f, 50, 0.2f}, Vector3::down(), 47.9f));
}

TEST_F(PhysicsScene, RayIgnoresTriggersInItsPath) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Box("Coin", {0, 2, 0}, {1, 1, 1}, true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.gameObject()->name, "Ground");
}

// The ray starts one unit above the feet, which is the centre of the runner's own box. A collider
// that contains the origin must not count as a hit, or a ground check from inside the body would
// find the body itself.
TEST_F(PhysicsScene, RayFromInsideTheBodyIgnoresItsOwnCollider) {
  StandOnGround();
  RaycastHit hit;
  ASSERT_TRUE(
      Physics::Raycast(runner->transform->position() + Vector3{0, 1, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.gameObject()->name, "Ground");
  // From above, the runner's collider is what the ray meets first.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.gameObject()->name, "myCollider");
  // The hit names two objects: the collider's child as gameObject, and the body on the root as
  // rigidbody.
  EXPECT_EQ(hit.rigidbody, &body());
  EXPECT_NEAR(hit.point.y, runner->transform->position().y + 2, 1e-2f);
}

// Only the parent moves, never the piece itself, so the collider has to follow its whole chain of
// transforms. The ray at z = 0 also proves that nothing stays behind at the old place.
TEST_F(PhysicsScene, RayMeetsTheTrackWhereItWasMovedTo) {
  GameObject* segment = GameObject::Create("Segment");
  Box("Piece", {0, -0.5f, 0}, {4, 1, 4})->transform->SetParent(segment->transform);
  Step();
  segment->transform->localPosition.z = 30;
  Step();
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down()));
  EXPECT_TRUE(Physics::Raycast({0, 5, 30}, Vector3::down()));
}

TEST_F(PhysicsScene, SphereOverlapReturnsTriggersAndHonoursTheMask) {
  GameObject* wall = Box("Wall", {3, 0, 0}, {1, 1, 1}, false, barrier);
  GameObject* coin = Box("Coin", {0, 0, 3}, {1, 1, 1}, true);
  GameObject* ball = GameObject::Create("Ball");
  ball->transform->localPosition = {0, 3, 0};
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  GameObject* pole = GameObject::Create("Pole");
  pole->transform->localPosition = {-3.2f, 0, 0};
  pole->AddComponent<CapsuleCollider>();
  Box("Far", {20, 0, 0}, {1, 1, 1}, false, barrier);
  // The collider sits one unit above the runner's origin, so it is centred at {0, 0, -3} and its
  // near face is 2.5 from the query's centre.
  MakeRunner({0, -1, -3});

  std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 2.8f);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject->name);
  // Sorting keeps the test independent of the order in which overlaps are returned. Capitals sort
  // before small letters, which puts myCollider last.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Coin", "Pole", "Wall", "myCollider"}));

  // Far shares Wall's layer, but its near face is at 19.5, outside the radius of 15. The other
  // shapes are within reach and are left out by the mask.
  found = Physics::OverlapSphere({0, 0, 0}, 15, 1 << barrier);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject, wall);
  // Every shape's nearest surface is 2.5 or more away.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2.4f).empty());
  (void)coin;
}

TEST_F(PhysicsScene, BoundsFollowTheTransformAndContainPoints) {
  GameObject* box = Box("Box", {1, 2, 3}, {2, 4, 6});
  Bounds b = box->GetComponent<BoxCollider>()->bounds();
  EXPECT_EQ(b.center, (Vector3{1, 2, 3}));
  EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
  EXPECT_TRUE(b.Contains({1.9f, 3.9f, 5.9f}));
  EXPECT_FALSE(b.Contains({2.1f, 2, 3}));
  // A quarter turn about y swaps the x and z extents, 1 and 3, because the bounds stay aligned to
  // the world axes.
  box->transform->SetEulerAngles({0, 90, 0});
  b = box->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.extents.x, 3, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1, 1e-4f);
}

TEST(PhysicsWithoutWorld, CollidersAndBodiesDoNothingAndSayItOnce) {
  int warnings = 0;
  // The sink captures a local by reference, so the previous one must be put back before the test
  // returns.
  Log::Sink previous = Log::SetSink(
      [&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
  {
    // The inner block ends the world's life while the counting sink is still set, so warnings
    // given during teardown count too.
    World world;
    for (int i = 0; i < 3; ++i) {
      GameObject* g = GameObject::Create("Box");
      g->AddComponent<BoxCollider>();
      g->AddComponent<Rigidbody>();
    }
    world.Frame(0.02f);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down()));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 5).empty());
  }
  Log::SetSink(previous);
  EXPECT_LE(warnings, 1);
}

TEST_F(PhysicsScene, SnapshotListsBodiesAndContacts) {
  RegisterPhysicsSnapshot();
  StandOnGround();
  nlohmann::json state = StateSnapshot::Take(world)["physics"];
  // The section is removed as soon as the state is taken, before any assertion can return early
  // and leave it registered for later tests.
  StateSnapshot::RemoveSection("physics");
  EXPECT_TRUE(state["present"].get<bool>());
  ASSERT_EQ(state["bodies"].size(), 1u);
  EXPECT_EQ(state["bodies"][0]["object"], "Runner");
  ASSERT_EQ(state["touching"].size(), 1u);
  // Joining the two names checks the order within the pair as well: Ground is a and myCollider is
  // b.
  EXPECT_EQ(
      state["touching"][0]["a"].get<std::string>() + state["touching"][0]["b"].get<std::string>(),
      "GroundmyCollider");
}

}  // namespace

// Moved changes place while inactive, so going live again must register it at x = 10. At its old
// place its near face would be 1.5 from the origin, and the first overlap, of radius 2, would find
// it.
TEST_F(PhysicsScene, CollidersGoingLiveInReservedRoomAreFoundWhereTheyStand) {
  physics.ReserveColliders(8);
  GameObject* near = Box("Near", {0, 0, 2}, {1, 1, 1});
  GameObject* moved = Box("Moved", {0, 0, -2}, {1, 1, 1}, true);
  moved->SetActive(false);
  moved->transform->localPosition = {10, 0, 0};
  moved->SetActive(true);
  std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 2);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject, near);
  found = Physics::OverlapSphere({10, 0, 0}, 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject, moved);
  // Neither the reserved room nor the second activation adds to the count.
  EXPECT_EQ(physics.colliders().size(), 2u);
}
