// A segment's contents: collected once, put back to their authored places and restarted at every
// laying, at once or spread over frames; the two-side decoration at the lowest effect level; and
// the pool refusing a segment whose barrier the runner could not read.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "state/Modules.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"
#include "track/CreatePoolTerrains.h"
#include "track/ItemInformation.h"
#include "track/TerrainInformation.h"
#include "track/TrackContentCheck.h"

namespace {
class Segments : public ::testing::Test {
 protected:
  std::unique_ptr<World> world = std::make_unique<World>();

  // The shared state is fresh, the pickup seams unwired (the test main resets them).
  void SetUp() override {
    // BarrierController::CallStart switches a barrier off while gameGuide is "YES", which would
    // leave no barrier ready in these tests.
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::play;
  }

  // Makes a barrier that passes the content check: its child box has both a collider and a record
  // pointing back to the barrier. speedMove stays 0, so the barrier does not leave its place while
  // frames run.
  static GameObject* Barrier(GameObject& parent, float z) {
    GameObject* o = GameObject::Create("Hurdle", parent.transform);
    o->transform->localPosition = {0, 0, z};
    o->AddComponent<BarrierController>()->lengthBarrier = 1;
    GameObject* box = GameObject::Create("Box", o->transform);
    box->AddComponent<BoxCollider>();
    box->AddComponent<BarrierInformation>()->parentBarrier = o;
    return o;
  }

  // A segment with the given number of stand-ins and barriers, at z 0, 2, 4, ...
  TerrainInformation* Build(int insteads, int displays) {
    GameObject* root = GameObject::Create("Segment");
    auto* record = root->AddComponent<TerrainInformation>();
    record->codeTerrain = "T01";
    GameObject* shown = GameObject::Create("Barriers", root->transform);
    GameObject* standIns = GameObject::Create("Insteads", root->transform);
    for (int i = 0; i < displays; ++i) Barrier(*shown, 2.0f * i);
    for (int i = 0; i < insteads; ++i) Barrier(*standIns, 2.0f * i + 1);
    record->containDisplays = shown;
    record->containInsteads = standIns;
    // GetStart collects the contents and notes their places, so it must come after the groups are
    // filled and assigned.
    record->GetStart();
    return record;
  }

  // Every content object moved away and in the state the last laying left it.
  static void Disturb(TerrainInformation& seg) {
    for (GameObject* o : seg.listDisplays) {
      // After a shift of 50 no object is at its noted place by accident.
      o->transform->localPosition.z -= 50;
      o->SetActive(false);
      // With startNow cleared, a barrier counts as ready only if the reset has called its
      // CallStart again.
      if (auto* b = o->GetComponent<BarrierController>()) b->startNow = false;
    }
    for (GameObject* o : seg.listInsteads) {
      o->transform->localPosition.z -= 50;
      o->SetActive(true);
    }
  }
  static int ReadyDisplays(const TerrainInformation& seg) {
    int ready = 0;
    for (size_t i = 0; i < seg.listDisplays.size(); ++i) {
      GameObject* o = seg.listDisplays[i];
      const BarrierController* b = o->GetComponent<BarrierController>();
      // Pickups have no BarrierController and are not counted. The place is compared exactly
      // because a reset copies the noted value back and computes nothing.
      ready += b && o->activeSelf() && b->startNow &&
               o->transform->localPosition.z == seg.listOriginPointDisplays[i].z;
    }
    return ready;
  }
  static int HiddenInsteads(const TerrainInformation& seg) {
    int hidden = 0;
    for (size_t i = 0; i < seg.listInsteads.size(); ++i)
      hidden += !seg.listInsteads[i]->activeSelf() &&
                seg.listInsteads[i]->transform->localPosition.z == seg.listOriginPointInsteads[i].z;
    return hidden;
  }
};

TEST_F(Segments, CollectsGroupsInOrderWithTheirPlaces) {
  GameObject* root = GameObject::Create("Segment");
  auto* record = root->AddComponent<TerrainInformation>();
  GameObject* coins = GameObject::Create("Coins", root->transform);
  // The row is only a holder between group and coin; it must not appear in listDisplays itself.
  GameObject* row = GameObject::Create("Row", coins->transform);
  GameObject* coin = GameObject::Create("Coin", row->transform);
  coin->transform->localPosition = {5, 1, 3};
  GameObject* group = GameObject::Create("Gate", root->transform);
  group->AddComponent<BarrierController>();
  GameObject* inGroup = Barrier(*group, 9);
  record->coinDisplays = coins;
  record->listObjectChilds = {group};
  coin->AddComponent<ItemInformation>();
  record->GetStart();
  // Grandchildren of the coin group, then a barrier group itself and its children.
  ASSERT_EQ(record->listDisplays.size(), 3u);
  EXPECT_EQ(record->listDisplays[0], coin);
  EXPECT_EQ(record->listDisplays[1], group);
  EXPECT_EQ(record->listDisplays[2], inGroup);
  EXPECT_EQ(record->listOriginPointDisplays[0].x, 5);
  EXPECT_EQ(record->listOriginPointDisplays[2].z, 9);
  EXPECT_TRUE(record->listInsteads.empty());
}

TEST_F(Segments, ResetAtOnceRestoresEveryPlaceAndRestartsPickups) {
  TerrainInformation* seg = Build(3, 5);
  GameObject* pickup = GameObject::Create("Key", seg->containDisplays->transform);
  auto* item = pickup->AddComponent<ItemInformation>();
  item->typeItem = TypeItems::key;
  Modules::statusGame = StatusGame::play;
  Modules::gameGuide = "NO";
  seg->GetStart();
  Disturb(*seg);
  pickup->SetActive(false);
  seg->Restart(false);
  // The count stays at 5 because the pickup is no barrier; it is checked on its own below.
  EXPECT_EQ(ReadyDisplays(*seg), 5);
  EXPECT_EQ(HiddenInsteads(*seg), 3);
  EXPECT_TRUE(pickup->activeSelf());
  EXPECT_TRUE(item->startNow) << "restarted";
  // A reset done at once leaves no work for later frames, so the flag is already down.
  EXPECT_FALSE(seg->startReset);
}

TEST_F(Segments, SpreadResetTakesSixFramesForTenAndForty) {
  TerrainInformation* seg = Build(10, 40);
  Disturb(*seg);
  seg->Restart(true);
  EXPECT_EQ(ReadyDisplays(*seg), 0) << "nothing happens in the laying frame itself";
  // Totals after each frame, not amounts per frame: none in the first, nine in the second, then
  // ten a frame until the sixth readies the last one.
  const int readyAfter[] = {0, 9, 19, 29, 39, 40};
  for (int frame = 0; frame < 6; ++frame) {
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(ReadyDisplays(*seg), readyAfter[frame]) << "frame " << frame + 1;
    // The flag stays up while work remains. The loop counts from zero, so it is up after frames 1
    // to 5 and down after the sixth.
    EXPECT_EQ(seg->startReset, frame < 5) << "frame " << frame + 1;
  }
  EXPECT_EQ(HiddenInsteads(*seg), 10);
}

TEST_F(Segments, TwoSideDecorationHiddenOnlyAtTheLowestEffectLevel) {
  TerrainInformation* seg = Build(0, 1);
  GameObject* sides = GameObject::Create("TwoSide", seg->transform);
  seg->objectTwoSide = sides;
  // A higher reducedEffect means fewer effects, so 2 is the lowest level. The final 1 after the 2
  // checks that a hidden decoration comes back at the next laying.
  for (int level : {0, 1, 2, 1}) {
    Modules::reducedEffect = level;
    seg->Restart(false);
    EXPECT_EQ(sides->activeSelf(), level != 2) << "level " << level;
  }
}

TEST_F(Segments, UnreadableContentsAreRefusedNamingTheCode) {
  struct Case {
    const char* what;
    void (*breakIt)(TerrainInformation&);
    const char* message;
  };
  // Each row damages a fresh, sound segment in one way and gives a part of the message expected.
  // The first row changes nothing and proves that the undamaged segment is accepted.
  const Case cases[] = {
      {"sound", [](TerrainInformation&) {}, ""},
      {"barrier without a record",
       [](TerrainInformation& s) {
         GameObject* bare = GameObject::Create("Bare", s.containDisplays->transform);
         bare->AddComponent<BarrierController>();
       },
       "track segment \"T01\": the barrier \"Bare\" carries no barrier record"},
      {"record without a collider",
       [](TerrainInformation& s) {
         GameObject* b = GameObject::Create("Loose", s.containDisplays->transform);
         b->AddComponent<BarrierController>();
         // The record sits on a child with no collider, and the message must name that child, not
         // the barrier above it.
         GameObject::Create("Part", b->transform)->AddComponent<BarrierInformation>();
       },
       "has a record without a collider on \"Part\""},
      {"lights of another object",
       [](TerrainInformation& s) {
         // The lights object is created without a parent, so it lies outside the barrier that
         // would switch it.
         s.listDisplays.front()->GetComponent<BarrierController>()->listLights =
             GameObject::Create("Elsewhere");
       },
       "switches lights that are not its own"},
      {"display object that is nothing",
       [](TerrainInformation& s) { GameObject::Create("Sign", s.containDisplays->transform); },
       "the display object \"Sign\" is neither a barrier nor a pickup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerrainInformation* seg = Build(1, 2);
    c.breakIt(*seg);
    // Objects added by the row are not in the lists that Build collected, so the contents are
    // collected again before the check.
    seg->GetStart();
    std::string error = CheckSegmentContents(*seg);
    // An empty text is found in any string, so the sound case needs an exact comparison; a search
    // would pass whatever the error.
    if (*c.message == 0)
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(Segments, PoolStopsOnASegmentItCannotUse) {
  GameObject* poolObject = GameObject::Create("PoolTerrains");
  auto* pool = poolObject->AddComponent<CreatePoolTerrains>();
  pool->listTypeTerrain.push_back(&Templates::Register(
      {"X01", [](GameObject& root) {
         root.AddComponent<TerrainInformation>()->codeTerrain = "X01";
         GameObject* group = GameObject::Create("Barriers", root.transform);
         root.GetComponent<TerrainInformation>()->containDisplays = group;
         // This barrier has no record, so every instance made from the template is unusable.
         GameObject::Create("Bare", group->transform)->AddComponent<BarrierController>();
       }}));
  pool->listSceneTerrain.emplace_back(std::vector<std::string>{"X01", "X01"});
  pool->CallStart();
  // Five physics steps are more than the two instances of the scene need at one a step, so the
  // pool has had time to finish if it had not stopped.
  for (int i = 0; i < 5; ++i) world->Frame(0.02f);
  EXPECT_FALSE(pool->mesStart);
  EXPECT_EQ(pool->runTime, 0);
  // The refused segment must not be kept in the list either.
  EXPECT_TRUE(pool->listTerrainNow.empty());
}
}  // namespace
