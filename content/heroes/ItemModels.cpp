#include "content/heroes/ItemModels.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/heroes/HeroFigure.h"
#include "content/track/MeshBuilder.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "runner/PlaySparksSkis.h"
#include "runner/SkisController.h"

namespace {
// The heroes' palette: strong colours, a dark trim.
const Color kTrim{0.11f, 0.14f, 0.25f};
const Color kSilver{0.78f, 0.82f, 0.88f};
const Color kShoe{0.2f, 0.95f, 0.35f};
const Color kShoeSole{1.0f, 0.85f, 0.1f};
const Color kMagnet{0.9f, 0.12f, 0.15f};
const Color kRocket{0.97f, 0.5f, 0.0f};
const Color kFlame{1.0f, 0.75f, 0.15f};
const Color kBike{0.23f, 0.53f, 1.0f};
const Color kGlow{0.3f, 0.85f, 0.95f};
const Color kBoard{1.0f, 0.3f, 0.55f};
const Color kBoardStripe{1, 0.9f, 0.1f};

void Paint(GameObject& root, MeshBuilder& b, const char* name) {
  root.AddComponent<MeshRenderer>(b.Build(name), std::make_shared<Material>(name, Color::white()));
}

// A glowing part that light does not shade (flames, hover pads); see-through below full alpha.
GameObject* Glow(Transform* parent, const char* name, MeshPtr mesh, Color color, Vector3 at,
                 Vector3 scale) {
  GameObject* part = GameObject::Create(name, parent);
  part->transform->localPosition = at;
  part->transform->localScale = scale;
  auto material = std::make_shared<Material>(name, color);
  material->lit = false;
  material->transparent = color.a < 1;
  part->AddComponent<MeshRenderer>(std::move(mesh), material);
  return part;
}

// A power shoe over the hero's foot: a white sole with a yellow line and a tread in the upper's
// green, a bright upper, a wing on the outer side. A foot kicked back shows the camera its tread,
// which reads as the green shoe where an all-yellow sole read as a block.
void BuildShoe(GameObject& root, bool left) {
  static const MeshPtr box = Mesh::Box(), wedge = Mesh::Wedge();
  float outer = left ? -1.0f : 1.0f;
  MeshBuilder b;
  b.Add(*box, {0, -0.13f, 0.07f}, {0.22f, 0.025f, 0.39f}, kShoe);
  b.Add(*box, {0, -0.095f, 0.07f}, {0.23f, 0.05f, 0.4f}, Color::white());
  b.Add(*box, {0, -0.095f, 0.07f}, {0.236f, 0.016f, 0.406f}, kShoeSole);
  b.Add(*box, {0, -0.03f, 0.05f}, {0.22f, 0.1f, 0.34f}, kShoe);
  b.Add(*box, {0, 0.04f, -0.04f}, {0.21f, 0.1f, 0.16f}, kShoe);
  b.Add(*box, {outer * 0.112f, -0.03f, 0.08f}, {0.01f, 0.035f, 0.26f}, kTrim);
  // The wing: two swept feathers at the heel.
  for (int i = 0; i < 2; ++i) {
    float y = 0.06f - 0.06f * static_cast<float>(i);
    b.Add(*wedge, {outer * 0.14f, y, -0.14f}, {0.02f, 0.05f, 0.2f - 0.05f * static_cast<float>(i)},
          Color::white(), Quaternion::Euler(-20, 0, 0));
  }
  Paint(root, b, left ? "ShoeLeftMesh" : "ShoeRightMesh");
}

// A horseshoe magnet held out ahead: red arc, silver poles.
void BuildMagnet(GameObject& root) {
  static const MeshPtr box = Mesh::Box();
  MeshBuilder b;
  const float r = 0.11f;
  // The arc of the U, in the hand's palm, its open end along the arm (-y of the hand).
  for (int i = 0; i <= 6; ++i) {
    float a = 3.14159265f * static_cast<float>(i) / 6.0f;
    Vector3 at{r * std::cos(a), -0.06f + r * std::sin(a), 0};
    b.Add(*box, at, {0.075f, 0.075f, 0.09f}, kMagnet, Quaternion::Euler(0, 0, a * 57.2958f));
  }
  for (float side : {-1.0f, 1.0f}) {
    b.Add(*box, {side * r, -0.16f, 0}, {0.075f, 0.2f, 0.09f}, kMagnet);
    b.Add(*box, {side * r, -0.3f, 0}, {0.08f, 0.08f, 0.095f}, kSilver);
  }
  Paint(root, b, "MagnetMesh");
}

// Twin tanks on the back with nozzles and a flame under each.
void BuildRocket(GameObject& root) {
  static const MeshPtr box = Mesh::Box(), capsule = Mesh::Capsule(0.5f, 2, 10),
                       cylinder = Mesh::Cylinder(0.5f, 1, 10), sphere = Mesh::Sphere(0.5f, 6, 8);
  MeshBuilder b;
  b.Add(*box, {0, 0.05f, 0}, {0.2f, 0.34f, 0.12f}, kSilver);
  b.Add(*box, {0, 0.18f, 0.07f}, {0.42f, 0.05f, 0.04f}, kTrim);  // the strap
  for (float side : {-1.0f, 1.0f}) {
    b.Add(*capsule, {side * 0.14f, 0.08f, -0.02f}, {0.2f, 0.3f, 0.2f}, kRocket);
    b.Add(*box, {side * 0.14f, 0.0f, -0.02f}, {0.21f, 0.04f, 0.21f}, kTrim);
    b.Add(*cylinder, {side * 0.14f, -0.26f, -0.02f}, {0.13f, 0.1f, 0.13f}, kTrim);
    b.Add(*sphere, {side * 0.14f, 0.33f, -0.02f}, {0.05f, 0.05f, 0.05f}, kMagnet);
  }
  Paint(root, b, "RocketMesh");
  for (float side : {-1.0f, 1.0f}) {
    Glow(root.transform, side < 0 ? "FlameL" : "FlameR", Mesh::Sphere(0.5f, 5, 6), kFlame,
         {side * 0.14f, -0.45f, -0.02f}, {0.11f, 0.3f, 0.11f});
    Glow(root.transform, side < 0 ? "CoreL" : "CoreR", Mesh::Sphere(0.5f, 5, 6), Color::white(),
         {side * 0.14f, -0.36f, -0.02f}, {0.06f, 0.14f, 0.06f});
  }
  auto* exhaust = GameObject::Create("Exhaust", root.transform)->AddComponent<ParticleSystem>();
  exhaust->transform->localPosition = {0, -0.5f, -0.02f};
  exhaust->transform->localRotation = Quaternion::Euler(180, 0, 0);
  exhaust->loop = true;
  exhaust->startLifetime = 0.35f;
  exhaust->startSpeed = 4;
  exhaust->startSize = 0.22f;
  exhaust->startColor = {1, 0.8f, 0.3f, 0.9f};
  exhaust->endColor = {0.6f, 0.6f, 0.6f, 0};
  exhaust->rateOverTime = 40;
  exhaust->coneAngle = 12;
  exhaust->simulationSpace = ParticleSpace::World;
}

// The hoverbike: a deck the runner stands on, a steering column with handlebars, two hover pads.
void BuildCable(GameObject& root) {
  static const MeshPtr box = Mesh::Box(), capsule = Mesh::Capsule(0.5f, 2, 10),
                       wedge = Mesh::Wedge(), cylinder = Mesh::Cylinder(0.5f, 1, 10);
  MeshBuilder b;
  b.Add(*capsule, {0, -0.12f, 0}, {0.62f, 0.95f, 0.22f}, kBike, Quaternion::Euler(90, 0, 0));
  b.Add(*box, {0, -0.01f, -0.05f}, {0.5f, 0.04f, 1.3f}, kTrim);
  b.Add(*box, {0, -0.12f, 0}, {0.66f, 0.05f, 1.5f}, kBoardStripe);
  b.Add(*wedge, {0, 0.05f, 0.78f}, {0.5f, 0.2f, 0.3f}, kBike);
  // The column leans back toward the rider; the bar sits at the hands.
  b.Add(*box, {0, 0.62f, 0.72f}, {0.1f, 1.2f, 0.1f}, kSilver, Quaternion::Euler(-12, 0, 0));
  b.Add(*cylinder, {0, 1.2f, 0.6f}, {0.07f, 0.8f, 0.07f}, kTrim, Quaternion::Euler(0, 0, 90));
  for (float side : {-1.0f, 1.0f})
    b.Add(*box, {side * 0.36f, 1.2f, 0.6f}, {0.09f, 0.09f, 0.13f}, kMagnet);
  b.Add(*box, {0, 1.02f, 0.86f}, {0.3f, 0.2f, 0.04f}, kGlow, Quaternion::Euler(-30, 0, 0));
  // Twin thrusters at the tail, the part of the bike the camera sees past the rider's legs.
  for (float side : {-1.0f, 1.0f})
    b.Add(*cylinder, {side * 0.26f, -0.1f, -0.62f}, {0.24f, 0.36f, 0.24f}, kTrim,
          Quaternion::Euler(90, 0, 0));
  Paint(root, b, "HoverbikeMesh");
  for (float z : {-0.6f, 0.6f})
    Glow(root.transform, z < 0 ? "PadBack" : "PadFront", Mesh::Cylinder(0.5f, 1, 12), kGlow,
         {0, -0.27f, z}, {0.5f, 0.05f, 0.5f});
  for (float side : {-1.0f, 1.0f}) {
    GameObject* jet =
        Glow(root.transform, side < 0 ? "ThrusterL" : "ThrusterR", Mesh::Cylinder(0.5f, 1, 12),
             kFlame, {side * 0.26f, -0.1f, -0.81f}, {0.19f, 0.03f, 0.19f});
    jet->transform->localRotation = Quaternion::Euler(90, 0, 0);
  }
}

// The hoverboard, in the colours of its icon: a wide deck with a dark rim that outlines it against
// the track, kicked-up nose and tail, a stripe, two hover pods and a glow on the ground beneath
// (the board floats kHoverHeight over it); sparks fly from the tail corners.
void BuildBoard(GameObject& root) {
  static const MeshPtr box = Mesh::Box(), capsule = Mesh::Capsule(0.5f, 2, 12),
                       cylinder = Mesh::Cylinder(0.5f, 1, 12);
  const float length = 2.1f, width = 0.92f, half = 0.5f * length;
  MeshBuilder b;
  b.Add(*capsule, {0, -0.03f, 0}, {width + 0.1f, half + 0.05f, 0.07f}, kTrim,
        Quaternion::Euler(90, 0, 0));
  b.Add(*capsule, {0, 0.02f, 0}, {width, half - 0.15f, 0.08f}, kBoard, Quaternion::Euler(90, 0, 0));
  // Nose and tail rise at the ends, so the board shows its shape from behind.
  for (float end : {-1.0f, 1.0f})
    b.Add(*capsule, {0, 0.09f, end * (half - 0.12f)}, {width * 0.95f, 0.22f, 0.08f}, kBoard,
          Quaternion::Euler(90 - end * 24, 0, 0));
  b.Add(*box, {0, 0.065f, 0}, {0.26f, 0.02f, length - 0.5f}, kBoardStripe);
  for (float z : {-0.55f, 0.55f}) {
    b.Add(*box, {0, 0.065f, z}, {width - 0.22f, 0.02f, 0.1f}, kTrim);
    b.Add(*cylinder, {0, -0.1f, z}, {0.42f, 0.12f, 0.42f}, kTrim);
  }
  Paint(root, b, "BoardMesh");
  for (float z : {-0.55f, 0.55f})
    Glow(root.transform, z < 0 ? "PadBack" : "PadFront", Mesh::Cylinder(0.5f, 1, 12), kGlow,
         {0, -0.17f, z}, {0.36f, 0.03f, 0.36f});
  Glow(root.transform, ItemModels::hoverGlow, Mesh::Cylinder(0.5f, 1, 16),
       {kGlow.r, kGlow.g, kGlow.b, 0.55f}, {0, 0.12f - ItemModels::kHoverHeight, 0},
       {width + 0.35f, 0.01f, length + 0.2f});
  auto* sparks = root.AddComponent<PlaySparksSkis>();
  for (float side : {-1.0f, 1.0f}) {
    GameObject* at = GameObject::Create(side < 0 ? "SparksLeft" : "SparksRight", root.transform);
    at->transform->localPosition = {side * 0.44f, -0.02f, -0.95f};
    at->transform->localRotation = Quaternion::Euler(-60, 0, -side * 30);
    auto* p = at->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->duration = 0.6f;
    p->startLifetime = 0.35f;
    p->startSpeed = 6;
    p->startSize = 0.2f;
    p->startColor = {1, 0.85f, 0.3f, 1};
    p->endColor = {1, 0.3f, 0, 0};
    p->gravity = 12;
    p->rateOverTime = 120;
    p->coneAngle = 35;
    p->simulationSpace = ParticleSpace::World;
    (side < 0 ? sparks->parLeft : sparks->parRight) = p;
  }
  root.AddComponent<SkisController>();
}

// The balloon: a striped envelope over a wicker basket, hung from ropes; its origin is at the
// runner's feet, the basket just above the raised hands.
void BuildHotAirBalloon(GameObject& root) {
  static const MeshPtr box = Mesh::Box(), sphere = Mesh::Sphere(0.5f, 8, 12),
                       cylinder = Mesh::Cylinder(0.5f, 1, 12);
  const Color envelope{0.95f, 0.2f, 0.3f}, stripe{1.0f, 0.85f, 0.15f}, basket{0.6f, 0.38f, 0.18f};
  MeshBuilder b;
  const Vector3 centre{0, 5.6f, 0};
  b.Add(*sphere, centre, {3.2f, 3.6f, 3.2f}, envelope);
  for (float angle : {0.0f, 60.0f, 120.0f})
    b.Add(*sphere, centre, {3.26f, 3.64f, 0.7f}, stripe, Quaternion::Euler(0, angle, 0));
  b.Add(*cylinder, {0, 3.75f, 0}, {1.1f, 0.5f, 1.1f}, envelope);
  b.Add(*box, {0, 2.75f, 0}, {0.7f, 0.45f, 0.7f}, basket);
  b.Add(*box, {0, 2.99f, 0}, {0.76f, 0.06f, 0.76f}, kTrim);
  for (float x : {-0.33f, 0.33f})
    for (float z : {-0.33f, 0.33f})
      b.Add(*box, {x * 1.2f, 3.3f, z * 1.2f}, {0.03f, 0.75f, 0.03f}, kTrim,
            Quaternion::Euler(z * -25, 0, x * 25));
  Paint(root, b, "BalloonMesh");
  Glow(root.transform, "Burner", Mesh::Sphere(0.5f, 5, 6), kFlame, {0, 3.4f, 0},
       {0.2f, 0.35f, 0.2f});
}

struct Place {
  const char* body;
  const char* bone;
  Vector3 point, angle, scale;
};

ItemAddHero Item(const Template& model, std::initializer_list<Place> places) {
  ItemAddHero item;
  item.model = &model;
  for (const Place& p : places)
    item.setupItem.push_back({p.body, p.bone, p.point, p.angle, p.scale});
  return item;
}

const Template& Recipe(const char* name, void (*build)(GameObject&)) {
  if (const Template* found = Templates::Find(name)) return *found;
  return Templates::Register({name, build});
}
}  // namespace

// The places of every item on each body, one line per body in ItemModels::bodies.
const ItemAddHero& ItemModels::ShoeLeft() {
  static const ItemAddHero item =
      Item(Recipe("ItemShoeLeft", [](GameObject& g) { BuildShoe(g, true); }),
           {{"N01", HeroBones::footL, {0, 0, 0}, {0, 0, 0}, {1.25f, 1.25f, 1.25f}}});
  return item;
}

const ItemAddHero& ItemModels::ShoeRight() {
  static const ItemAddHero item =
      Item(Recipe("ItemShoeRight", [](GameObject& g) { BuildShoe(g, false); }),
           {{"N01", HeroBones::footR, {0, 0, 0}, {0, 0, 0}, {1.25f, 1.25f, 1.25f}}});
  return item;
}

const ItemAddHero& ItemModels::Magnet() {
  static const ItemAddHero item =
      Item(Recipe("ItemMagnet", BuildMagnet),
           // Held up, poles to the sky: the raised arm turns the hand's z upward, and a U facing
           // the camera reads as a magnet where one seen edge-on was a red blob.
           {{"N01", HeroBones::handR, {0, -0.02f, 0}, {-90, 0, 0}, {1.8f, 1.8f, 1.8f}}});
  return item;
}

const ItemAddHero& ItemModels::Rocket() {
  static const ItemAddHero item =
      Item(Recipe("ItemRocket", BuildRocket),
           {{"N01", HeroBones::chest, {0, 0.08f, -0.27f}, {0, 0, 0}, {1, 1, 1}}});
  return item;
}

const ItemAddHero& ItemModels::Cable() {
  static const ItemAddHero item = Item(Recipe("ItemCable", BuildCable),
                                       {{"N01", "Model", {0, 0, 0.05f}, {0, 0, 0}, {1, 1, 1}}});
  return item;
}

const ItemAddHero& ItemModels::Board() {
  static const ItemAddHero item =
      Item(Recipe("Skis001", BuildBoard), {{"N01", boardBone, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}}});
  return item;
}

const Template& ItemModels::HotAirBalloon() {
  return Recipe("HotAirBalloon", BuildHotAirBalloon);
}

void ItemModels::Register() {
  ShoeLeft();
  ShoeRight();
  Magnet();
  Rocket();
  Cable();
  Board();
  HotAirBalloon();
}
