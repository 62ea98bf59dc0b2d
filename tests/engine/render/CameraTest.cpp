// Several cameras: only active ones draw, in order of depth, each the layers of its mask;
// a perspective camera looking along +z shows +x to the right.

#include "GpuFixture.h"
#include "engine/render/Light.h"

namespace {
struct Case {
  const char* name;
  float overlayDepth;
  bool overlayActive;
  bool leftGreen;  // the second camera's green box shows
};
}  // namespace

class CameraOrderTest : public GpuTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CameraOrderTest, ActiveCamerasDrawInDepthOrderWithTheirLayers) {
  const Case& c = GetParam();
  Open(40, 40);
  if (!window) return;
  Camera* base = PixelCamera(40, 40, {1, 0, 0, 1});
  base->cullingMask = 1 << 0;
  Camera* over = PixelCamera(40, 40, {0, 0, 1, 1});
  over->clearFlags = Camera::ClearFlags::Depth;  // draws over what is there
  over->depth = c.overlayDepth;
  over->cullingMask = 1 << 9;
  over->gameObject->SetActive(c.overlayActive);
  Rect(-20, -20, 0, 20, 10, {0, 1, 0, 1})->layer = 9;  // left half, only the second camera
  Rect(0, -20, 20, 20, 10, {1, 1, 1, 1})->layer = 9;   // right half, likewise
  Rect(0, -20, 20, 20, 20, {1, 1, 0, 1})->layer = 4;   // in no camera's mask
  Image frame = Draw();
  if (c.leftGreen) {
    EXPECT_TRUE(PixelIs(frame, 5, 20, 0, 255, 0));
    EXPECT_TRUE(PixelIs(frame, 35, 20, 255, 255, 255));
  } else {
    EXPECT_TRUE(PixelIs(frame, 5, 20, 255, 0, 0));
    EXPECT_TRUE(PixelIs(frame, 35, 20, 255, 0, 0));
  }
  // Two meshes for the second camera when it is active, whatever it draws over.
  EXPECT_EQ(window->renderer().drawCalls(), c.overlayActive ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraOrderTest,
                         ::testing::Values(Case{"AfterTheBase", 1, true, true},
                                           Case{"BeforeTheBase", -1, true, false},
                                           Case{"Inactive", 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GpuTest, PerspectiveViewShowsPlusXOnTheRightAndLightsFacingSurfaces) {
  Open(64, 64);
  if (!window) return;
  GameObject* cam = GameObject::Create("MainCamera");
  Camera* camera = cam->AddComponent<Camera>();
  camera->clearFlags = Camera::ClearFlags::SolidColor;
  camera->backgroundColor = Color::black();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform->localRotation =
      Quaternion::Euler(0, 0, 0);  // shines along +z, onto faces towards -z
  sun->AddComponent<Light>();
  RenderSettings::ambientLight = Color::black();
  GameObject* right = Rect(1, -1, 3, 1, 10, {1, 1, 1, 1});
  right->GetComponent<MeshRenderer>()->material->lit = true;
  Image frame = Draw();
  // The box sits right of centre and its face towards the camera takes the full light.
  EXPECT_TRUE(PixelIs(frame, 44, 32, 255, 255, 255));
  EXPECT_TRUE(PixelIs(frame, 20, 32, 0, 0, 0));
  // Turned away from the light, only the (black) ambient remains.
  sun->transform->localRotation = Quaternion::Euler(0, 180, 0);
  EXPECT_TRUE(PixelIs(Draw(), 44, 32, 0, 0, 0));
}
