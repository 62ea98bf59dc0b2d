// The sky road's dropping floor piece and the signal light beside the track.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "state/Modules.h"
#include "track/BarrierInformation.h"
#include "track/ChangeLightFence.h"

namespace {
constexpr float kFrame = 0.02f;

class FloorPiece : public ::testing::Test {
 protected:
  std::unique_ptr<World> world = std::make_unique<World>();
  GameObject* piece = nullptr;
  BonusRoadDown* drop = nullptr;
  GameObject* hero = nullptr;
  GameObject* coin = nullptr;

  void SetUp() override {
    Random::InitState(3);
    piece = GameObject::Create("FloorPiece");
    drop = piece->AddComponent<BonusRoadDown>();
    // The piece is its own parentTran, so the object the drop moves is the one whose height Y
    // reads.
    drop->parentTran = piece;
    hero = GameObject::Create("Hero");
    hero->layer = LayerMask::NameToLayer("ZRV-Hero");
    coin = GameObject::Create("Coin");
  }
  // Hands the collision to the component directly, so a landing needs neither colliders nor a
  // physics step, and the layer of `who` decides whether it counts.
  void Land(GameObject* who) {
    Collision c;
    c.gameObject = who;
    c.transform = who->transform;
    drop->OnCollisionEnter(c);
  }
  float Y() const { return piece->transform->position().y; }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 0.44 s is 22 frames.
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) world->Frame(kFrame);
  }
};

TEST_F(FloorPiece, RunnerLandingDipsRisesThenDropsAway) {
  Land(coin);
  EXPECT_FALSE(drop->statusRun) << "only the runner's layer triggers it";
  Land(hero);
  ASSERT_TRUE(drop->statusRun);
  Seconds(0.2f);
  // The tolerance is about one frame of motion: 16 * 0.02 = 0.32.
  EXPECT_NEAR(Y(), -3.2f, 0.33f) << "dips 16 units a second for 0.2 s";
  // The rise ends 0.6 s after the landing. This stops at 0.64 s, inside the wait even when that is
  // the shortest, 0.1 s.
  Seconds(0.44f);
  EXPECT_NEAR(Y(), 0, 0.33f) << "rises back 8 units a second for 0.4 s";
  EXPECT_FALSE(drop->GetStatusTrap()) << "still ground while it waits";
  Land(hero);  // a second landing does not start it again
  // Now at 1.16 s: the longest wait ends at 0.6 + 0.5 = 1.1 s, and the earliest fall lasts until
  // 2.7 s, so the piece is falling whatever was rolled.
  Seconds(0.52f);
  EXPECT_TRUE(drop->GetStatusTrap()) << "drops after 0.1-0.5 s";
  // At 3.26 s even the latest fall, from 1.1 to 3.1 s, is over.
  Seconds(2.1f);
  EXPECT_NEAR(Y(), -140, 3) << "falls 70 units a second for 2 s";
  EXPECT_FALSE(drop->GetStatusTrap());
  // Laid again, the piece is whole and waits for a landing.
  piece->SetActive(false);
  piece->SetActive(true);
  EXPECT_FALSE(drop->statusRun);
  EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(FloorPiece, NeverTriggeredAtPercentPlayZero) {
  drop->percentPlay = 0;
  // Repeated landings, since a single one could miss a roll that succeeds only now and then.
  for (int i = 0; i < 20; ++i) Land(hero);
  EXPECT_FALSE(drop->statusRun);
}

TEST(SignalLight, CyclesRedGreenYellowOrRedGreenWithoutYellow) {
  World world;
  auto red = std::make_shared<Material>("Red", Color(1, 0, 0));
  auto green = std::make_shared<Material>("Green", Color(0, 1, 0));
  auto yellow = std::make_shared<Material>("Yellow", Color(1, 1, 0));
  for (bool withYellow : {true, false}) {
    SCOPED_TRACE(withYellow ? "with yellow" : "without yellow");
    GameObject* lamp = GameObject::Create("Lamp");
    auto* renderer = lamp->AddComponent<MeshRenderer>(Mesh::Box(), red);
    auto* light = lamp->AddComponent<ChangeLightFence>();
    light->lightRed = red;
    light->lightGreen = green;
    if (withYellow) light->lightYellow = yellow;
    // Holds the starting material and then one entry per change, so neighbouring entries are
    // successive phases.
    std::vector<MaterialPtr> seen{renderer->material};
    // Each phase lasts 5 to 10 s; 40 s show at least four changes.
    for (int i = 0; i < 2000; ++i) {
      world.Frame(kFrame);
      if (renderer->material != seen.back()) seen.push_back(renderer->material);
    }
    // The starting material and four changes make five entries; fewer would leave the loop below
    // with too little of the cycle to check.
    ASSERT_GE(seen.size(), 5u);
    // Stops one short of the end, as the last phase has no successor yet.
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
      const MaterialPtr& now = seen[i];
      const MaterialPtr& next = seen[i + 1];
      // Braced: the test macros are if-else statements of their own.
      if (now == red) {
        EXPECT_EQ(next, green);
      }
      if (now == green) {
        EXPECT_EQ(next, withYellow ? yellow : red);
      }
      if (now == yellow) {
        EXPECT_EQ(next, red);
      }
    }
  }
}
}  // namespace
