// The curved world bends what is far ahead and leaves what is near alone; it follows its
// object's activity and each material's curved flag.

#include "GpuFixture.h"
#include "engine/render/CurvedWorld.h"

namespace {
// A count of 0 with x and y at -1 means that no bright pixel was found.
struct Centroid {
  float x = -1, y = -1;
  int count = 0;
};

// Averages the positions of the pixels whose red is above 128. The scene is a white box on black,
// so this gives the middle of the box in pixels.
Centroid BrightCentroid(const Image& image) {
  Centroid c;
  double sx = 0, sy = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.Pixel(x, y)[0] > 128) {
        sx += x;
        sy += y;
        ++c.count;
      }
  if (c.count) c = {static_cast<float>(sx / c.count), static_cast<float>(sy / c.count), c.count};
  return c;
}

enum class Setup { Off, On, OnButInactive, OnButMaterialStraight };

struct Case {
  const char* name;
  Setup setup;
  float bendX, bendY;
  float expectDx, expectDy;  // sign of the far box's move on screen; 0 = stays
};
}  // namespace

class CurvedWorldTest : public GpuTest, public ::testing::WithParamInterface<Case> {
 protected:
  // Where a white box at distance ahead appears.
  Centroid Shot(float ahead, const Case& c) {
    // Without a window the shot is an empty Centroid, so callers check window before they trust
    // the result.
    Open(96, 160);
    if (!window) return {};
    GameObject* cam = GameObject::Create("MainCamera");
    cam->transform->localPosition = {0, 2, 0};
    Camera* camera = cam->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    // The size grows with the distance, half-widths of 0.64 at 8 and 7.2 at 90, so the near and
    // far boxes look about equally large and both cover enough pixels.
    float size = ahead * 0.08f;
    GameObject* box = Rect(-size, 2 - size, size, 2 + size, ahead, Color::white());
    box->GetComponent<MeshRenderer>()->material->curved = c.setup != Setup::OnButMaterialStraight;
    if (c.setup != Setup::Off) {
      GameObject* holder = GameObject::Create("Curve");
      CurvedWorld* curve = holder->AddComponent<CurvedWorld>();
      curve->bendX = c.bendX;
      curve->bendY = c.bendY;
      // The box at 8 lies inside this bias and must not move. The one at 90 is 80 past it, which
      // for a bend of 1 is a shift of 80^2 / 1000 = 6.4 units.
      curve->biasX = curve->biasY = 10;
      if (c.setup == Setup::OnButInactive) holder->SetActive(false);
    }
    return BrightCentroid(Draw());
  }
};

// Takes four shots, near and far, each with the curve off and then as the case sets it, and
// compares where the box appears.
TEST_P(CurvedWorldTest, MovesFarVerticesOnly) {
  const Case& c = GetParam();
  Case off{"off", Setup::Off, 0, 0, 0, 0};
  Centroid nearOff = Shot(8, off);
  if (!window) return;
  // Each shot builds its own camera and box, so the fixture is torn down and set up again between
  // shots. The last one is left to the test framework's own TearDown.
  TearDown();
  SetUp();
  Centroid nearOn = Shot(8, c);
  TearDown();
  SetUp();
  Centroid farOff = Shot(90, off);
  TearDown();
  SetUp();
  Centroid farOn = Shot(90, c);
  // Guards the comparisons below: two empty pictures would have equal centroids and pass as
  // unmoved.
  ASSERT_GT(nearOff.count, 20);
  ASSERT_GT(farOff.count, 20);
  // Near: inside the bias, nothing moves at all.
  EXPECT_EQ(nearOn.count, nearOff.count);
  EXPECT_FLOAT_EQ(nearOn.x, nearOff.x);
  EXPECT_FLOAT_EQ(nearOn.y, nearOff.y);
  float dx = farOn.x - farOff.x, dy = farOn.y - farOff.y;
  auto check = [](float moved, float expected) {
    if (expected == 0) {
      EXPECT_NEAR(moved, 0, 0.01f);
    } else if (expected > 0) {
      // The far box must move by more than 5 pixels, so a rounding difference cannot pass for a
      // bend.
      EXPECT_GT(moved, 5);
    } else {
      EXPECT_LT(moved, -5);
    }
  };
  check(dx, c.expectDx);
  check(dy, c.expectDy);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurvedWorldTest,
                         ::testing::Values(Case{"DownBend", Setup::On, 0, -1, 0, -1},
                                           Case{"RightBend", Setup::On, 1, 0, 1, 0},
                                           Case{"Inactive", Setup::OnButInactive, 1, -1, 0, 0},
                                           Case{"StraightMaterial", Setup::OnButMaterialStraight, 1,
                                                -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurvedWorldBend, MatchesTheDocumentedFormula) {
  CurvedWorld curve;
  curve.bendX = 1;
  curve.bendY = -2;
  curve.biasX = 0;
  curve.biasY = 20;
  Vector3 pivot{0, 0, 10};
  Vector3 far = curve.Bend({1, 1, 110}, pivot);
  EXPECT_FLOAT_EQ(far.x, 1 + 10.0f);     // 100 ahead: 1 * 100^2 / 1000
  EXPECT_FLOAT_EQ(far.y, 1 - 2 * 6.4f);  // 80 past the bias: -2 * 80^2 / 1000
  EXPECT_FLOAT_EQ(far.z, 110);
  // This point is 5 behind the pivot. Squaring that distance would still give a shift, so what
  // lies behind must be left out before the square is taken.
  Vector3 behind = curve.Bend({1, 1, 5}, pivot);
  EXPECT_EQ(behind, (Vector3{1, 1, 5}));
}
