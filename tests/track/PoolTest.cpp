// The segment pool: one instance per physics step, per-scene instance lists, and its visibility.

#include "TrackFixture.h"
#include "track/CheckActiveMain.h"

// Fills small pools from registered templates and follows them frame by frame. The pool takes its
// templates from listTypeTerrain and its codes, scene by scene, from listSceneTerrain; CallStart
// begins the work, and each later frame makes one instance until all are made or a code has no
// template. The last test covers visibility, which follows the main game container.
TEST(Pool, MakesOneInstancePerPhysicsStepInSceneOrder) {
  World world;
  for (const char* code : {"P", "Q"})
    Templates::Register({code, [code](GameObject& root) {
                           root.AddComponent<TerrainInformation>()->codeTerrain = code;
                         }});
  GameObject* poolObject = GameObject::Create("PoolTerrains");
  auto* pool = poolObject->AddComponent<CreatePoolTerrains>();
  pool->listTypeTerrain = {Templates::Find("P"), Templates::Find("Q")};
  pool->listSceneTerrain = {ListCodeTerrain({"P", "Q", "P"}), ListCodeTerrain({"Q"})};
  world.Frame(0);
  pool->CallStart();
  EXPECT_EQ(pool->totalObject, 4);
  std::vector<float> percents;
  for (int i = 0; i < 6; ++i) {
    world.Frame(0.02f);
    percents.push_back(pool->GetPercent());
  }
  // Four codes in two scenes make a quarter a frame: 0.25, 0.5, 0.75 and 1, after which further
  // frames change nothing.
  EXPECT_EQ(percents, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1, 1}));
  ASSERT_EQ(pool->listUseTerrain.size(), 2u);
  std::vector<std::string> codes;
  for (const ListUseTerrain& scene : pool->listUseTerrain)
    for (TerrainInformation* seg : scene.listTerrain) {
      codes.push_back(seg->codeTerrain);
      EXPECT_FALSE(seg->gameObject->activeSelf());
      EXPECT_EQ(seg->transform->parent(), poolObject->transform);
      EXPECT_EQ(seg->gameObject->name, seg->codeTerrain + "(Clone)");
    }
  EXPECT_EQ(codes, (std::vector<std::string>{"P", "Q", "P", "Q"}));
  // A code that occurs twice has two instances.
  EXPECT_NE(pool->listUseTerrain[0].listTerrain[0], pool->listUseTerrain[0].listTerrain[2]);
  // The pool survives scene loads.
  EXPECT_EQ(world.RootTransforms(*poolObject), world.persistentScene().roots);
  // The world ends with this test, so the shared pointer is cleared before a later test can follow
  // it.
  Modules::poolTerrains = nullptr;
}

TEST(Pool, StopsAtACodeWithoutTemplate) {
  World world;
  const char* code = "P";
  Templates::Register({code, [code](GameObject& root) {
                         root.AddComponent<TerrainInformation>()->codeTerrain = code;
                       }});
  auto* pool = GameObject::Create("PoolTerrains")->AddComponent<CreatePoolTerrains>();
  pool->listTypeTerrain = {Templates::Find("P")};
  // The unknown code sits between two known ones, so a pool that skipped it would make a second
  // instance.
  pool->listSceneTerrain = {ListCodeTerrain({"P", "Missing", "P"})};
  pool->CallStart();
  // More frames than there are codes, so the count of 1 below means that the pool stopped, not
  // that it ran out of time.
  for (int i = 0; i < 5; ++i) world.Frame(0.02f);
  EXPECT_EQ(pool->runTime, 1);
  EXPECT_FALSE(pool->mesStart);
}

TEST(Pool, IsShownOnlyWhileTheMainGameContainerIs) {
  World world;
  GameObject* poolObject = GameObject::Create("PoolTerrains");
  Modules::poolTerrains = poolObject;
  GameObject* container = GameObject::Create("ContainMainGame");
  container->AddComponent<CheckActiveMain>();
  // No frame runs between the switch and the check, so the pool must follow within SetActive
  // itself.
  container->SetActive(false);
  EXPECT_FALSE(poolObject->activeSelf());
  container->SetActive(true);
  EXPECT_TRUE(poolObject->activeSelf());
  Modules::poolTerrains = nullptr;
}
