// The ground probe and the camera rig's height adaptation, in small scenes built for the case.

#include <gtest/gtest.h>

#include "content/heroes/Heroes.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "track/BarrierInformation.h"

namespace {
// Checks two height calculations in small worlds without the real track. GroundScene hangs a hero
// at height 10, places boxes under it, steps one frame and reads the height the hero reports as
// ground. CameraHeight gives a camera rig a bare runner object to follow and mostly asks
// FollowHeight for the vertical offset directly, without running frames. The camera tests steer
// the rig through the static fields of Modules, so they set the flags they depend on before each
// check.
struct GroundScene : ::testing::Test {
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  HeroController* hero = nullptr;

  void SetUp() override {
    Heroes::Register();
    hero = Instantiate(*Templates::Find(Heroes::firstHero))->GetComponent<HeroController>();
    hero->transform->SetPosition({0, 10, 0});
    // Without gravity the hero stays at height 10, above every box used here, however many frames
    // a test runs.
    hero->GetComponent<Rigidbody>()->useGravity = false;
    world.Frame(0);
  }
  // The size goes into the scale, so a box's top is its centre's y plus half its size: the ground
  // at y 1 with height 1 ends at 1.5.
  GameObject* Box(const char* name, Vector3 centre, Vector3 size, const char* layer) {
    GameObject* g = GameObject::Create(name);
    g->layer = LayerMask::NameToLayer(layer);
    g->transform->localPosition = centre;
    g->transform->localScale = size;
    g->AddComponent<BoxCollider>();
    return g;
  }
  float Probe() {
    world.Frame(1.0f / 60);  // colliders join the world at the next step
    return hero->GetGroundNear();
  }
};

TEST_F(GroundScene, OverAGapTheGroundIsZero) {
  EXPECT_FLOAT_EQ(Probe(), 0);
}

TEST_F(GroundScene, OverPlainGroundItIsTheGroundsTop) {
  Box("Ground", {0, 1, 0}, {10, 1, 10}, "ZRV-Terrain");
  EXPECT_NEAR(Probe(), 1.5f, 1e-3);
}

TEST_F(GroundScene, ABarrierAboveTheGroundIsLookedThrough) {
  Box("Ground", {0, 1, 0}, {10, 1, 10}, "ZRV-Terrain");
  GameObject* barrier = Box("Barrier", {0, 4, 0}, {2, 2, 2}, "ZRV-Barrier");
  barrier->AddComponent<BarrierInformation>();
  EXPECT_NEAR(Probe(), 1.5f, 1e-3);
  // Only this flag changes between the two probes. The barrier's top is 4 + 1 = 5, so the result
  // moves from 1.5 to 5.
  barrier->GetComponent<BarrierInformation>()->neverDestroy = true;
  EXPECT_NEAR(Probe(), 5, 1e-3) << "a barrier that stays is ground";
}

TEST_F(GroundScene, TerrainLayerObjectWithABarrierRecordIsNotGround) {
  Box("Ground", {0, 1, 0}, {10, 1, 10}, "ZRV-Terrain");
  // The roof's top is 6.5, which the probe would return if the layer alone decided.
  Box("Roof", {0, 6, 0}, {4, 1, 4}, "ZRV-Terrain")->AddComponent<BarrierInformation>();
  EXPECT_NEAR(Probe(), 1.5f, 1e-3);
}

struct CameraHeight : ::testing::Test {
  World world;
  CameraController* rig = nullptr;
  GameObject* runner = nullptr;
  void SetUp() override {
    Modules::statusGame = StatusGame::play;
    runner = GameObject::Create("Runner");
    rig = GameObject::Create("MainCamera")->AddComponent<CameraController>();
    rig->objectFollow = runner;
    rig->deltaPoint = {0, 3, -9};
    rig->mesStartFollow = true;
  }
};

TEST_F(CameraHeight, AdaptsUnderACeilingOnly) {
  Modules::allowUseHoverbike = false;  // under a ceiling
  // The offset shrinks as the runner rises: 3 - (5 + 1) / 2.5 = 0.6, giving a camera height of
  // 5.6.
  EXPECT_NEAR(5 + rig->FollowHeight(5), 5.6f, 1e-5);
  Modules::allowUseHoverbike = true;
  EXPECT_NEAR(5 + rig->FollowHeight(5), 8, 1e-5);
}

TEST_F(CameraHeight, BelowTheGroundReferenceTheLowerBaseIsUsed) {
  Modules::allowUseHoverbike = false;
  // Here the base is -20.7: 10.7 / 2.5 = 4.28, so the offset is 3 - 4.28 = -1.28.
  EXPECT_NEAR(rig->FollowHeight(-10), 3 - (-10 + 20.7f) / 2.5f, 1e-4);
  EXPECT_FLOAT_EQ(rig->FollowHeight(-5), 3) << "above -20.7 + 15";
  EXPECT_NEAR(rig->FollowHeight(30), 3, 1e-5) << "above reference + 15 nothing changes";
}

TEST_F(CameraHeight, OffDuringAFlightAndWhenTheRunnerIsHidden) {
  Modules::allowUseHoverbike = false;
  Modules::useRocket = true;
  EXPECT_FLOAT_EQ(rig->FollowHeight(5), 3);
  // The flight flag is cleared first, so the hidden mesh alone must switch the adaptation off.
  Modules::useRocket = false;
  runner->AddComponent<HeroController>()->hideMeshBonus = true;
  EXPECT_FLOAT_EQ(rig->FollowHeight(5), 3);
}

TEST_F(CameraHeight, BalloonOffsetRaisesTheCameraUntilReset) {
  // The resting offset is recorded before it is raised, giving the reset a y of 3 and a z of -9 to
  // return to.
  rig->originDeltaPoint = rig->deltaPoint;
  rig->UpdateDeltaPoint({0, 3, 0});
  runner->transform->SetPosition({0, 0, 0});
  // Four seconds let the rig settle at 3 + 3 = 6.
  for (int i = 0; i < 240; ++i) world.Frame(1.0f / 60);
  EXPECT_NEAR(rig->transform->position().y, 6, 0.01f);
  rig->ResetDeltaPoint();
  for (int i = 0; i < 240; ++i) world.Frame(1.0f / 60);
  EXPECT_NEAR(rig->transform->position().y, 3, 0.01f);
  EXPECT_NEAR(rig->transform->position().z, -9, 0.01f);
}
}  // namespace
