// Reading a render target back: the lower-left w x h pixels, bottom row first, as drawn.

#include "GpuFixture.h"
#include "engine/render/RenderTexture.h"

namespace {
const Color kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1};
}

TEST_F(GpuTest, CaptureOfTheLowerLeftRegionHasItsSizeAndColours) {
  Open(48, 80);
  RenderTexture target(120, 160, "capture");
  Camera* camera = PixelCamera(120, 160, kBlue);
  camera->targetTexture = &target;
  // Red exactly over the lower-left 60 x 80 pixels; world x < 0 is the left of the picture.
  Rect(-60, -80, 0, 0, 10, kRed);
  Image screen = Draw();

  Image capture;
  ASSERT_TRUE(target.ReadPixels(60, 80, capture));
  ASSERT_EQ(capture.width, 60);
  ASSERT_EQ(capture.height, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_TRUE(PixelIs(capture, x, y, 255, 0, 0)) << "capture";

  Image whole;
  ASSERT_TRUE(target.ReadPixels(500, 500, whole));  // clamped to the target
  ASSERT_EQ(whole.width, 120);
  ASSERT_EQ(whole.height, 160);
  EXPECT_TRUE(PixelIs(whole, 59, 79, 255, 0, 0));
  EXPECT_TRUE(PixelIs(whole, 60, 79, 0, 0, 255));
  EXPECT_TRUE(PixelIs(whole, 59, 80, 0, 0, 255));
  EXPECT_TRUE(PixelIs(whole, 119, 159, 0, 0, 255));
  EXPECT_EQ(whole.Pixel(5, 5)[3], 255);

  // The camera drew into its target, not onto the screen.
  EXPECT_TRUE(PixelIs(screen, 10, 10, 0, 0, 0));
  EXPECT_FALSE(target.ReadPixels(0, 80, capture));
}

TEST_F(GpuTest, ChangedMeshDataAndSwappedMaterialsAreDrawnAnew) {
  Open(40, 40);
  PixelCamera(40, 40, Color::black());
  GameObject* rect = Rect(-20, -20, 0, 0, 10, kRed);  // lower-left quarter
  EXPECT_TRUE(PixelIs(Draw(), 5, 5, 255, 0, 0));

  auto* renderer = rect->GetComponent<MeshRenderer>();
  auto green = std::make_shared<Material>("green", Color{0, 1, 0, 1});
  green->lit = false;
  renderer->material = green;
  EXPECT_TRUE(PixelIs(Draw(), 5, 5, 0, 255, 0));

  // Moving the mesh's vertices half a unit up puts the quarter into the upper-left.
  auto mesh = std::make_shared<Mesh>(*Mesh::Box());
  renderer->mesh = mesh;
  Draw();
  for (Vector3& v : mesh->vertices) v.y += 1;
  mesh->MarkChanged();
  Image moved = Draw();
  EXPECT_TRUE(PixelIs(moved, 5, 5, 0, 0, 0));
  EXPECT_TRUE(PixelIs(moved, 5, 25, 0, 255, 0));

  // A mesh whose indices run past its vertices is refused and the frame goes on.
  mesh->indices.push_back(999);
  mesh->indices.push_back(0);
  mesh->indices.push_back(1);
  mesh->MarkChanged();
  Image refused = Draw();
  EXPECT_TRUE(PixelIs(refused, 5, 25, 0, 0, 0));
}

TEST(NullRenderer, DrawsNothingAndReadsBlackPictures) {
  World world;
  Renderer& renderer = world.AddSystem<Renderer>(world);
  GameObject::Create("cam")->AddComponent<Camera>();
  world.Frame(1.0f / 60);
  EXPECT_EQ(renderer.device(), nullptr);
  EXPECT_EQ(renderer.drawCalls(), 0);
  RenderTexture target(60, 80);
  Image capture;
  ASSERT_TRUE(target.ReadPixels(60, 80, capture));
  EXPECT_EQ(capture.width, 60);
  EXPECT_EQ(capture.height, 80);
  EXPECT_EQ(capture.Pixel(30, 40)[0], 0);
  EXPECT_EQ(capture.Pixel(30, 40)[3], 255);
}
