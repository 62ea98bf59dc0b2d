// Batching: every visible renderer with the same mesh, texture and shading lands in one
// instanced draw; the track scene stays far below the draw-call budget.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CurvedWorld.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDemo.h"

namespace {
struct Built {
  DrawList list;
  size_t renderers = 0;
};

Built BuildFor(World& world, Camera* camera, float fogEnd = 0) {
  SceneContents scene;
  scene.Collect(world);
  Built b;
  b.renderers = scene.renderers.size();
  RenderView view = RenderView::Of(*camera, 480, 800, CurvedWorld::Active());
  b.list.Build(view, scene.renderers, CurvedWorld::Active(), true, fogEnd);
  return b;
}

size_t Instances(const std::vector<DrawBatch>& batches) {
  size_t n = 0;
  for (const DrawBatch& b : batches) n += b.instanceCount;
  return n;
}

GameObject* Thing(const MeshPtr& mesh, MaterialPtr material, Vector3 at) {
  GameObject* g = GameObject::Create("Thing");
  g->transform->localPosition = at;
  g->AddComponent<MeshRenderer>(mesh, std::move(material));
  return g;
}
}  // namespace

TEST(DrawList, LeavesOutWhatTheFogHidesWhole) {
  World world;
  Camera* camera = GameObject::Create("MainCamera")->AddComponent<Camera>();
  camera->farClipPlane = 1000;
  MeshPtr box = Mesh::Box();  // unit box: reaches 0.87 from its centre
  auto fogged = std::make_shared<Material>("fogged");
  auto clear = std::make_shared<Material>("clear");
  clear->fog = false;
  Thing(box, fogged, {0, 0, 100});     // within the fog
  Thing(box, fogged, {0, 0, 200.5f});  // straddles its end: partly visible
  Thing(box, fogged, {0, 0, 260});     // wholly past it
  Thing(box, clear, {0, 0, 260});      // past it, but not fogged
  EXPECT_EQ(Instances(BuildFor(world, camera, 200).list.opaque), 3u);
  EXPECT_EQ(Instances(BuildFor(world, camera).list.opaque), 4u) << "no fog end, nothing cut";
}

TEST(DrawList, GroupsByMeshTextureAndShadingNotByColour) {
  World world;
  Camera* camera = GameObject::Create("MainCamera")->AddComponent<Camera>();
  MeshPtr box = Mesh::Box(), coin = Mesh::Cylinder();
  for (int i = 0; i < 40; ++i)  // forty boxes, each with its own material colour
    Thing(box, std::make_shared<Material>("m", Color{i / 40.0f, 0.5f, 0.5f, 1}),
          {float(i % 5), 0, 10.0f + i});
  auto gold = std::make_shared<Material>("gold");
  for (int i = 0; i < 10; ++i) Thing(coin, gold, {0, 1, 20.0f + i});
  auto glass = std::make_shared<Material>("glass", Color{1, 1, 1, 0.5f});
  glass->transparent = true;
  Thing(box, glass, {0, 0, 30})->name = "glass near";
  Thing(box, glass, {0, 0, 60});
  auto unlit = std::make_shared<Material>("unlit");
  unlit->lit = false;
  Thing(box, unlit, {1, 1, 15});
  auto textured = std::make_shared<Material>("textured");
  textured->mainTexture = std::make_shared<Texture>(Image::Filled(2, 2, 9, 9, 9));
  Thing(box, textured, {2, 2, 15});
  Thing(box, gold, {0, 0, -20});                   // behind the camera
  Thing(box, gold, {0, 0, 20})->layer = 9;         // outside the mask
  Thing(box, gold, {0, 0, 20})->SetActive(false);  // inactive
  camera->cullingMask = ~(1 << 9);

  Built b = BuildFor(world, camera);
  // Boxes lit, coins lit, unlit boxes, textured boxes; the two glass boxes share one draw.
  EXPECT_EQ(b.list.opaque.size(), 4u);
  ASSERT_EQ(b.list.transparent.size(), 1u);
  EXPECT_EQ(b.list.transparent[0].instanceCount, 2u);
  EXPECT_EQ(Instances(b.list.opaque), 40u + 10u + 1u + 1u);
  EXPECT_EQ(b.list.instances.size(), (40u + 10u + 1u + 1u + 2u) * DrawList::kInstanceFloats);
  // Far glass first, so the near one blends over it: its model matrix holds z = 60.
  const float* first =
      &b.list.instances[b.list.transparent[0].firstInstance * DrawList::kInstanceFloats];
  EXPECT_FLOAT_EQ(first[14], 60);
  // Each instance keeps its own colour.
  const float* colour = first + 16;
  EXPECT_FLOAT_EQ(colour[3], 0.5f);
}

TEST(DrawList, DrawsOpaqueBatchesNearToFarByTheirNearestInstance) {
  World world;
  Camera* camera = GameObject::Create("MainCamera")->AddComponent<Camera>();
  MeshPtr box = Mesh::Box(), coin = Mesh::Cylinder(), ball = Mesh::Sphere();
  auto plain = std::make_shared<Material>("plain");
  auto unlit = std::make_shared<Material>("unlit");
  unlit->lit = false;
  // Scene order and state order (unlit before lit) both put the far boxes first.
  Thing(box, unlit, {0, 0, 80});
  Thing(box, unlit, {0, 0, 90});
  Thing(coin, plain, {0, 0, 40});
  Thing(ball, plain, {0, 0, 60});
  Thing(ball, plain, {0, 0, 10});  // the ball batch has the nearest instance of all
  Built b = BuildFor(world, camera);
  ASSERT_EQ(b.list.opaque.size(), 3u);
  const DrawBatch* order[] = {&b.list.opaque[0], &b.list.opaque[1], &b.list.opaque[2]};
  EXPECT_EQ(order[0]->mesh, ball.get());
  EXPECT_EQ(order[1]->mesh, coin.get());
  EXPECT_EQ(order[2]->mesh, box.get());
  EXPECT_EQ(order[2]->instanceCount, 2u);
  // Inside a batch the nearest instance still comes first.
  EXPECT_FLOAT_EQ(b.list.instances[order[0]->firstInstance * DrawList::kInstanceFloats + 14], 10);
}

TEST(DrawList, TheTrackSceneFitsTheDrawCallBudget) {
  World world;
  Random::InitState(3);
  RenderDemo::Build(world);
  Built b = BuildFor(world, Camera::main());
  EXPECT_GT(b.renderers, 400u);  // six segments of props, barriers and coins
  EXPECT_LE(b.list.DrawCalls(), 150u);
  EXPECT_GT(Instances(b.list.opaque) + Instances(b.list.transparent), 300u);
}
