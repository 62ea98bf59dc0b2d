/*
 * Builds a scene of a runner on an endless track and keeps it moving. Build sets up the camera,
 * the sun and the shared render settings, then makes the segments and registers their transforms
 * and coins with a DemoMotion on the root. Each Update slides the segments toward the viewer and
 * sends a passed one to the far end, while the runner stands still.
 */
#include "engine/render/RenderDemo.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CurvedWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr float kSpeed = 18;  // units per second the track moves towards the viewer

// The boxes share one unit mesh, sized by the transform's scale, while Solid makes a new material
// on each call.
struct Palette {
  MeshPtr box = Mesh::Box();
  MeshPtr coin = Mesh::Cylinder(0.5f, 0.12f, 16);
  MaterialPtr Solid(Color c) { return std::make_shared<Material>("Demo", c); }
};

// The track moves and wraps around; coins spin; the sky turns; the bend sways.
class DemoMotion : public Component {
 public:
  std::vector<Transform*> segments;
  std::vector<Transform*> coins;
  CurvedWorld* curve = nullptr;

  void Update() override {
    float total = RenderDemo::kSegments * RenderDemo::kSegmentLength;
    for (Transform* s : segments) {
      s->localPosition.z -= kSpeed * Time::deltaTime;
      // Adding the total length, instead of setting a fixed place, keeps the overshoot: a segment
      // caught 0.1 past the limit lands 0.1 nearer, so its distance to its neighbours stays right.
      if (s->localPosition.z < -RenderDemo::kSegmentLength) s->localPosition.z += total;
    }
    // Turned about the world's y because the coins stand on edge with their own axis level.
    for (Transform* c : coins) c->Rotate({0, 180 * Time::deltaTime, 0}, Space::World);
    if (RenderSettings::skybox) RenderSettings::skybox->SetFloat("_Rotation", Time::time * 3);
    // Swings between -1.2 and 1.2 about every 15.7 seconds (2 pi / 0.4).
    if (curve) curve->bendX = 1.2f * std::sin(Time::time * 0.4f);
  }
};

GameObject* Box(Palette& p, Transform* parent, Vector3 at, Vector3 size, Color c) {
  GameObject* g = GameObject::Create("Box", parent);
  g->transform->localPosition = at;
  g->transform->localScale = size;
  g->AddComponent<MeshRenderer>(p.box, p.Solid(c));
  return g;
}

void BuildSegment(Palette& p, Transform* seg, int index, std::vector<Transform*>& coins) {
  const float L = RenderDemo::kSegmentLength;
  // Long surfaces come in 10-unit tiles: the bend moves vertices, and a straight edge between
  // two far-apart vertices would show as a kink.
  for (float z = 5; z < L; z += 10) {
    // z is the tile's middle. Lanes lie 5 apart but are 4.8 wide; the 0.3 wide strips at x = -2.5
    // and 2.5 cover the 0.2 gaps. The lanes' tops are at y = 0.
    for (int lane = -1; lane <= 1; ++lane)
      Box(p, seg, {lane * 5.0f, -0.25f, z}, {4.8f, 0.5f, 10},
          lane == 0 ? Color{0.36f, 0.37f, 0.41f} : Color{0.40f, 0.41f, 0.45f});
    for (float x : {-7.6f, -2.5f, 2.5f, 7.6f})
      Box(p, seg, {x, 0.1f, z}, {0.3f, 0.2f, 10}, {0.85f, 0.82f, 0.7f});
    for (float side : {-1.0f, 1.0f})
      Box(p, seg, {side * 16, -0.3f, z}, {16, 0.6f, 10}, {0.38f, 0.62f, 0.32f});
  }
  for (int d = 0; d < 4; ++d)
    for (float x : {-5.0f, 0.0f, 5.0f})
      Box(p, seg, {x, 0.01f, d * 10.0f + 2}, {0.25f, 0.02f, 3}, {0.95f, 0.95f, 0.9f});
  // Verges and houses on both sides.
  for (float side : {-1.0f, 1.0f}) {
    for (int h = 0; h < 4; ++h) {
      float height = 4 + Random::Range(0.0f, 9.0f);
      Color wall =
          Color::Lerp({0.95f, 0.78f, 0.55f}, {0.65f, 0.75f, 0.95f}, Random::Range(0.0f, 1.0f));
      // Half the height as y puts the foot at y = 0. For a height of 8 the centre is at 4 and the
      // roof's at 8.3, so the 0.6 thick roof rests on the wall.
      Vector3 at{side * (14 + Random::Range(0.0f, 4.0f)), height / 2, h * 10.0f + 5};
      Box(p, seg, at, {5, height, 7}, wall);
      Box(p, seg, at + Vector3{0, height / 2 + 0.3f, 0}, {5.6f, 0.6f, 7.6f}, {0.7f, 0.3f, 0.25f});
    }
  }
  // A barrier in one lane, a row of coins in another.
  int barrierLane = index % 3 - 1, coinLane = (index + 1) % 3 - 1;
  // Indices 0, 1, 2 give barrier lanes -1, 0, 1 and coin lanes 0, 1, -1, so the two never share a
  // lane.
  Box(p, seg, {barrierLane * 5.0f, 1.0f, 22}, {4.2f, 0.5f, 0.4f}, {0.9f, 0.15f, 0.12f});
  Box(p, seg, {barrierLane * 5.0f, 1.6f, 22}, {4.2f, 0.3f, 0.4f}, {0.97f, 0.97f, 0.97f});
  for (float leg : {-1.8f, 1.8f})
    Box(p, seg, {barrierLane * 5.0f + leg, 0.5f, 22}, {0.3f, 1, 0.3f}, {0.3f, 0.3f, 0.3f});
  for (int c = 0; c < 5; ++c) {
    GameObject* coin = GameObject::Create("Coin", seg);
    coin->transform->localPosition = {coinLane * 5.0f, 1.0f, 8.0f + c * 3};
    coin->transform->localRotation = Quaternion::Euler(90, 0, 0);
    coin->AddComponent<MeshRenderer>(p.coin, p.Solid({1.0f, 0.8f, 0.15f}));
    coins.push_back(coin->transform);
  }
}
}  // namespace

GameObject* RenderDemo::Build(World& world) {
  Palette p;
  GameObject* root = GameObject::Create("RenderDemo");

  GameObject* cam = GameObject::Create("MainCamera", root->transform);
  cam->transform->localPosition = {0, 6.5f, -9};
  cam->transform->localRotation = Quaternion::Euler(16, 0, 0);
  Camera* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 60;
  camera->farClipPlane = 400;

  GameObject* sun = GameObject::Create("Sun", root->transform);
  sun->transform->localRotation = Quaternion::Euler(50, -35, 0);
  sun->AddComponent<Light>()->intensity = 0.75f;

  // These settings are static, so they stay in force after the root is gone.
  RenderSettings::ambientLight = {0.5f, 0.52f, 0.58f, 1};
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.78f, 0.86f, 0.95f, 1};
  RenderSettings::fogStartDistance = 70;
  RenderSettings::fogEndDistance = 130;
  RenderSettings::skybox = std::make_shared<Material>("Sky", Color{0.32f, 0.56f, 0.92f, 1});

  GameObject* bend = GameObject::Create("CurvedWorld", root->transform);
  CurvedWorld* curve = bend->AddComponent<CurvedWorld>();
  // By the world shader's formula, a point 60 units ahead is 50 past the bias and drops by 1.6 *
  // 50 * 50 * 0.001 = 4 units.
  curve->bendY = -1.6f;
  curve->biasY = 10;
  curve->biasX = 10;

  // Added before the loop, since BuildSegment appends straight to its coin list.
  auto* motion = root->AddComponent<DemoMotion>();
  motion->curve = curve;
  for (int i = 0; i < kSegments; ++i) {
    GameObject* seg = GameObject::Create("Segment" + std::to_string(i), root->transform);
    seg->transform->localPosition = {0, 0, i * kSegmentLength};
    BuildSegment(p, seg->transform, i, motion->coins);
    motion->segments.push_back(seg->transform);
  }

  GameObject* runner = GameObject::Create("Runner", root->transform);
  runner->transform->localPosition = {0, 1.0f, 2};
  runner->AddComponent<MeshRenderer>(Mesh::Capsule(0.5f, 2, 16), p.Solid({0.2f, 0.45f, 0.95f}));
  GameObject* shadow = BlobShadow::Create(root->transform, 1.8f);
  // Placed by hand under the runner, as it hangs on the root; y = 0.1 clears the lane dashes,
  // whose tops are at 0.02.
  shadow->transform->localPosition = {0, 0.1f, 2};
  (void)world;
  return root;
}
