// Linear fog between its start and end distances, and the sky turning with "_Rotation".

#include "GpuFixture.h"
#include "engine/render/Light.h"

namespace {
double MeanDifference(const Image& a, const Image& b) {
  long long total = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) total += std::abs(a.rgba[i] - b.rgba[i]);
  return static_cast<double>(total) / a.rgba.size();
}
}  // namespace

TEST_F(GpuTest, FogBlendsLinearlyFromStartToEnd) {
  Open(30, 30);
  if (!window) return;
  Camera* camera = GameObject::Create("MainCamera")->AddComponent<Camera>();
  camera->clearFlags = Camera::ClearFlags::SolidColor;
  camera->backgroundColor = Color::black();
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0, 0, 1, 1};
  RenderSettings::fogStartDistance = 20;
  RenderSettings::fogEndDistance = 40;
  struct Case {
    float distance;
    int red, blue;
  };
  // The face of a box at distance d + 0.5 lies d from the camera along the view axis.
  for (Case c : {Case{10, 255, 0}, Case{30, 128, 128}, Case{60, 0, 255}}) {
    float half = c.distance * 0.3f;
    GameObject* box = Rect(-half, -half, half, half, c.distance + 0.5f, {1, 0, 0, 1});
    Image frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 15, 15, c.red, 0, c.blue, 4)) << "at " << c.distance;
    Destroy(box);
    world->FreeDestroyed();
  }
  // A material may opt out.
  GameObject* clear = Rect(-18, -18, 18, 18, 60.5f, {1, 0, 0, 1});
  clear->GetComponent<MeshRenderer>()->material->fog = false;
  EXPECT_TRUE(PixelIs(Draw(), 15, 15, 255, 0, 0));
}

TEST_F(GpuTest, SkyTurnsWithItsRotationInDegrees) {
  Open(64, 64);
  if (!window) return;
  GameObject* cam = GameObject::Create("MainCamera");
  cam->transform->localRotation = Quaternion::Euler(-20, 0, 0);  // looking a little up
  cam->AddComponent<Camera>()->clearFlags = Camera::ClearFlags::Skybox;
  RenderSettings::skybox = std::make_shared<Material>("Sky", Color{0.2f, 0.4f, 0.9f, 1});
  Image still = Draw();
  RenderSettings::skybox->SetFloat("_Rotation", 90);
  Image turned = Draw();
  RenderSettings::skybox->SetFloat("_Rotation", 360);
  Image round = Draw();
  EXPECT_GT(MeanDifference(still, turned), 1.0);
  EXPECT_LT(MeanDifference(still, round), 0.2);
  // The sky is behind everything: a box in front hides it.
  Rect(-50, -50, 50, 50, 30, {1, 0, 0, 1})->GetComponent<MeshRenderer>()->material->lit = false;
  EXPECT_TRUE(PixelIs(Draw(), 32, 32, 255, 0, 0));
}

TEST_F(GpuTest, TheSkyCoversEveryPixelTheGeometryLeavesInEveryDirection) {
  // The frame's colour is not cleared under a sky: a pixel the sky missed would keep whatever
  // the frame before left there, so each frame before is made pure green.
  Open(48, 48);
  if (!window) return;
  GameObject* holder = GameObject::Create("MainCamera");
  Camera* camera = holder->AddComponent<Camera>();
  camera->backgroundColor = {0, 1, 0, 1};
  RenderSettings::skybox = std::make_shared<Material>("Sky", Color{0.2f, 0.4f, 0.9f, 1});
  struct Case {
    const char* name;
    Quaternion rotation;
    float fieldOfView = 60;
  };
  for (Case c : {Case{"ahead", Quaternion::identity()}, Case{"up", Quaternion::Euler(-90, 0, 0)},
                 Case{"down", Quaternion::Euler(90, 0, 0)},
                 Case{"round and tilted", Quaternion::Euler(-35, 200, 10)},
                 Case{"down, through a wide view", Quaternion::Euler(70, 30, 0), 120}}) {
    holder->transform->localRotation = c.rotation;
    camera->fieldOfView = c.fieldOfView;
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    ASSERT_TRUE(PixelIs(Draw(), 24, 24, 0, 255, 0));
    camera->clearFlags = Camera::ClearFlags::Skybox;
    Image frame = Draw();
    int green = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) green += Near(frame.Pixel(x, y), 0, 255, 0, 8);
    EXPECT_EQ(green, 0) << "looking " << c.name;
  }
}
