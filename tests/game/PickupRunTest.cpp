// Coins on the real track: a row in the runner's lane is taken whole, the magnet brings in a row
// from a side lane, and a rocket flight lays the sky trail and takes it; read through the
// snapshot's pickups section.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/Snapshots.h"
#include "runner/HeroController.h"
#include "runner/PanelShowUseItem.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"
#include "track/BarrierController.h"
#include "track/ItemInformation.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
class PickupRun : public RunningGame {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunningGame::SetUp());
    OpenRoad();  // what is counted here are coins, not crashes
  }
  TerrainController& track() { return *Camera::main()->GetComponent<TerrainController>(); }

  nlohmann::json Pickups() {
    nlohmann::json s;
    WritePickupsSection(s);
    return s;
  }

  // The coins of the nearest ground row ahead in a lane (waiting for one to be laid): the
  // children of one coin group, all on the ground (not an arc, not on a roof). Everything else
  // laid is cleared away, so that the count can only come from this row.
  std::vector<ItemInformation*> OnlyRowIn(int lane) {
    std::vector<ItemInformation*> row;
    for (int tries = 0; tries < 40 && row.empty(); ++tries) {
      row = RowIn(lane);
      if (row.empty()) Frames(15);
    }
    for (TerrainInformation* seg : track().listShowTerrain) {
      while (seg->startReset) seg->Update();  // a laying under way would show its pickups later
      for (const std::vector<GameObject*>* list : {&seg->listDisplays, &seg->listInsteads})
        for (GameObject* o : *list) {
          auto* item = o->GetComponent<ItemInformation>();
          bool keep = item && std::find(row.begin(), row.end(), item) != row.end();
          if (!keep) o->SetActive(false);
        }
    }
    return row;
  }

  std::vector<ItemInformation*> RowIn(int lane) {
    std::vector<ItemInformation*> best;
    float bestZ = 1e9f;
    for (TerrainInformation* seg : track().listShowTerrain)
      for (GameObject* o : seg->listDisplays) {
        Transform* group = o->transform->parent();
        auto* item = o->GetComponent<ItemInformation>();
        if (!item || item->typeItem != TypeItems::coin || !o->activeSelf()) continue;
        Vector3 p = o->transform->position();
        if (std::abs(p.x - lane * 5.0f) > 0.1f || p.z < 25 || group->childCount() < 4) continue;
        bool ground = true;
        for (Transform* c : group->children())
          ground = ground && std::abs(c->position().y - 1) < 0.01f;
        if (ground && p.z < bestZ) {
          bestZ = p.z;
          best.clear();
          for (Transform* c : group->children())
            if (c->gameObject->activeSelf())
              best.push_back(c->gameObject->GetComponent<ItemInformation>());
        }
      }
    return best;
  }

  // Runs until every coin of the row has passed the runner or been taken.
  void PassRow(const std::vector<ItemInformation*>& row) {
    for (int frame = 0; frame < 600; ++frame) {
      bool ahead = false;
      for (ItemInformation* coin : row)
        ahead = ahead || (coin->gameObject->activeSelf() && coin->transform->position().z > -2);
      if (!ahead) return;
      Frame();
    }
  }
};
}  // namespace

TEST_F(PickupRun, ARowInTheRunnersLaneIsTakenWhole) {
  std::vector<ItemInformation*> row = OnlyRowIn(0);
  ASSERT_GE(row.size(), 4u) << "the track lays ground rows in the middle lane";
  int before = Pickups()["coinPlayer"];
  PassRow(row);
  nlohmann::json after = Pickups();
  EXPECT_EQ(after["coinPlayer"], before + static_cast<int>(row.size()));
  EXPECT_EQ(after["textCoinPlay"], std::to_string(before + static_cast<int>(row.size())));
}

TEST_F(PickupRun, TheMagnetPullsARowFromASideLane) {
  std::vector<ItemInformation*> row = OnlyRowIn(-1);
  if (row.empty()) row = OnlyRowIn(1);
  ASSERT_GE(row.size(), 4u);
  int before = Modules::coinPlayer;
  Modules::useMagnet = true;
  PassRow(row);
  EXPECT_EQ(Modules::coinPlayer, before + static_cast<int>(row.size()));
  EXPECT_NEAR(hero().transform->position().x, 0, 0.01f) << "the runner stayed in its lane";

  // Without the magnet a side row passes untaken.
  Modules::useMagnet = false;
  std::vector<ItemInformation*> next = OnlyRowIn(row.front()->transform->position().x < 0 ? -1 : 1);
  if (next.empty()) return;
  before = Modules::coinPlayer;
  PassRow(next);
  EXPECT_EQ(Modules::coinPlayer, before);
}

TEST_F(PickupRun, ARocketFlightLaysTheSkyTrailAndTakesIt) {
  OnlyRowIn(0);  // nothing on the ground to count
  int before = Modules::coinPlayer;
  // As taking a jetpack does: the flag, and the timer panel that keeps the runner up.
  Modules::useRocket = true;
  GameObject* column = GameObject::Create("ContainMesItems");
  Modules::containMesItems = column;
  GameObject* panel = GameObject::Create("PanelShowEatItems", column->transform);
  auto* timer = panel->AddComponent<PanelShowUseItem>();
  timer->codeItemNow = TypeItems::jetpack;
  timer->timeUseItem = {60, 60};  // longer than the test: it ends the flight itself
  hero().speedJumpRocket = 30;    // a quick climb: the trail is laid at the top
  hero().CreateEffectItemFly(1);
  hero().JumpHero();
  Seconds(4);
  nlohmann::json during = Pickups();
  EXPECT_FALSE(during["trail"]["lockAllItem"]);
  EXPECT_GE(during["trail"]["laid"].size(), 3u);
  for (const nlohmann::json& coin : during["trail"]["laid"])
    EXPECT_FLOAT_EQ(coin["y"].get<float>(), during["trail"]["heighItems"].get<float>());
  EXPECT_GT(hero().transform->position().y, 15) << "still flying";
  EXPECT_GE(Modules::coinPlayer, before + 10) << "the trail is taken in the air";

  Modules::useRocket = false;
  Seconds(0.1f);
  EXPECT_TRUE(Pickups()["trail"]["laid"].empty()) << "the trail is cleared once the flight ends";
  EXPECT_TRUE(Pickups()["trail"]["lockAllItem"]);
}
