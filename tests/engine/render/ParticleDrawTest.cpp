// Live particles are drawn as camera-facing sprites of their colour over the scene, all in one
// draw call, bent like the world; nothing is left once they die.

#include "GpuFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/CurvedWorld.h"

namespace {
ParticleSystem* Burst(Vector3 at, Color color, float size, int count = 20) {
  GameObject* g = GameObject::Create("Sparks");
  g->transform->localPosition = at;
  ParticleSystem* p = g->AddComponent<ParticleSystem>();
  p->duration = 0.1f;
  p->startSpeed = 0;
  p->startSize = size;
  p->startLifetime = 0.25f;
  p->rateOverTime = 0;
  p->startColor = color;
  p->bursts = {{0, count}};
  return p;
}

// The row of the brightest red in column x, or -1.
int RedRow(const Image& image, int x) {
  int best = -1, bestRed = 100;
  for (int y = 0; y < image.height; ++y)
    if (image.Pixel(x, y)[0] > bestRed) {
      bestRed = image.Pixel(x, y)[0];
      best = y;
    }
  return best;
}
}  // namespace

class ParticleDrawTest : public GpuTest {
 protected:
  Camera* Looking() {
    Camera* c = PixelCamera(100, 100, Color::black());
    c->orthographic = false;
    c->fieldOfView = 60;
    return c;
  }
};

TEST_F(ParticleDrawTest, BurstShowsItsColourInOneDrawCallAndVanishesWhenItDies) {
  Open(100, 100);
  Looking();
  Rect(-50, -50, 50, 50, 20, {0.2f, 0.2f, 0.2f, 1});  // a wall behind them
  Burst({-1, 0, 5}, {1, 0.5f, 0, 1}, 1.5f);
  Burst({1, 0, 5}, {0, 0.5f, 1, 0.5f}, 1.5f, 1);
  Image frame = Draw();
  const int left = 50 - 17, right = 50 + 17;  // one unit at depth 5 is about 17 pixels
  EXPECT_TRUE(PixelIs(frame, left, 50, 255, 128, 0, 6));
  // Half alpha over the grey wall.
  EXPECT_TRUE(PixelIs(frame, right, 50, 26, 89, 153, 6));
  EXPECT_TRUE(PixelIs(frame, 50, 90, 51, 51, 51)) << "the wall, away from the sprites";
  EXPECT_EQ(window->renderer().drawCalls(), 2) << "the wall and one call for every particle";
  for (int i = 0; i < 20; ++i) frame = Draw();
  EXPECT_TRUE(PixelIs(frame, left, 50, 51, 51, 51));
  EXPECT_TRUE(PixelIs(frame, right, 50, 51, 51, 51));
  EXPECT_EQ(window->renderer().drawCalls(), 1);
}

TEST_F(ParticleDrawTest, HiddenBehindNearerGeometryAndBentLikeTheWorld) {
  Open(100, 100);
  Looking();
  Rect(-0.1f, -10, 0.1f, 10, 3, {0, 1, 0, 1});  // a post in front of the far burst
  Burst({0, 0, 20}, {1, 0, 0, 1}, 4);
  Image straight = Draw();
  EXPECT_TRUE(PixelIs(straight, 50, 50, 0, 255, 0)) << "the depth test keeps the post in front";
  const int column = 50 + 5;
  int before = RedRow(straight, column);
  ASSERT_GE(before, 0);
  GameObject* holder = GameObject::Create("Curve");
  holder->AddComponent<CurvedWorld>()->bendY = 5;  // 20 units ahead: 2 units up
  Burst({0, 0, 20}, {1, 0, 0, 1}, 4);
  Image bent = Draw();
  int after = RedRow(bent, column);
  EXPECT_GT(after - before, 5) << "bent upwards by the curve, as world geometry is";
}
