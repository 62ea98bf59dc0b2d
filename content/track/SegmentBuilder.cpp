#include "content/track/SegmentBuilder.h"

#include <map>
#include <memory>

#include "content/track/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "track/TerrainInformation.h"

namespace {
constexpr float kLanes[] = {-5, 0, 5};
constexpr float kWallX = 10.5f;  // just past the edge lanes: a move beyond them meets the wall

// Small deterministic generator, so a design looks the same in every copy and every run.
struct Dice {
  unsigned state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
  int Pick(size_t n) {
    return static_cast<int>(Next() * static_cast<float>(n)) % static_cast<int>(n);
  }
};

Color Shade(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

MaterialPtr VertexColourMaterial() {
  static MaterialPtr material = std::make_shared<Material>("TrackVertexColour", Color::white());
  return material;
}

MaterialPtr ColourMaterial(const std::string& name, Color colour) {
  static std::map<std::string, MaterialPtr> cache;
  MaterialPtr& m = cache[name];
  if (!m) m = std::make_shared<Material>(name, colour);
  return m;
}

GameObject* Child(GameObject& parent, const char* name) {
  return GameObject::Create(name, parent.transform);
}

void AddRenderer(GameObject& object, MeshPtr mesh, MaterialPtr material) {
  object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// A unit box scaled by its transform, the shape the box colliders will take.
GameObject* ScaledBox(GameObject& parent, const char* name, Vector3 center, Vector3 size,
                      MaterialPtr material) {
  // Sliced along z so that the curved world can bend the long ground and walls.
  static const MeshPtr unit = MeshBuilder::SlicedUnitBox(12);
  GameObject* box = Child(parent, name);
  box->transform->localPosition = center;
  box->transform->localScale = size;
  AddRenderer(*box, unit, std::move(material));
  return box;
}

MeshPtr RailsMesh(const SegmentDesign& d) {
  const TrackStyle& s = *d.style;
  MeshBuilder b;
  float half = d.length * 0.5f;
  for (float x : kLanes) {
    b.Box({x, 0.03f, 0}, {3.4f, 0.06f, d.length}, s.bed);
    for (float z = -half + 1.25f; z < half; z += 2.5f)
      b.Box({x, 0.12f, z}, {2.6f, 0.12f, 0.5f}, s.sleeper);
    for (float side : {-0.75f, 0.75f})
      b.Box({x + side, 0.26f, 0}, {0.16f, 0.22f, d.length}, s.rail);
  }
  return b.Build(d.code + "-Rails");
}

void CitySide(MeshBuilder& b, const SegmentDesign& d, float sign, Dice& dice) {
  const TrackStyle& s = *d.style;
  float half = d.length * 0.5f;
  b.Box({sign * 13.5f, 0.15f, 0}, {5, 0.3f, d.length}, s.side);
  for (float z = -half; z < half - 2;) {
    float width = std::min(dice.Range(7, 12), half - z);
    float depth = dice.Range(8, 14), height = dice.Range(8, 32);
    Color c = s.palette[dice.Pick(s.palette.size())];
    float x = sign * (16.5f + depth * 0.5f + dice.Range(0, 3));
    b.Box({x, height * 0.5f, z + width * 0.5f}, {depth, height, width - 0.6f}, c);
    b.Box({x, height + 0.4f, z + width * 0.5f}, {depth * 0.8f, 0.8f, (width - 0.6f) * 0.8f},
          Shade(c, 0.6f));
    for (float y = 4; y < height - 2; y += 4)  // window bands facing the track
      b.Box({x - sign * depth * 0.5f, y, z + width * 0.5f}, {0.2f, 1.2f, width - 2},
            Shade(c, 1.35f));
    z += width;
  }
}

void ForestSide(MeshBuilder& b, const SegmentDesign& d, float sign, Dice& dice) {
  const TrackStyle& s = *d.style;
  static const MeshPtr trunk = Mesh::Cylinder(0.4f, 1, 6);
  static const MeshPtr crown = Mesh::Sphere(0.5f, 4, 6);
  float half = d.length * 0.5f;
  b.Box({sign * 26, -0.2f, 0}, {30, 0.6f, d.length}, s.side);
  for (float z = -half + 2; z < half - 1; z += dice.Range(4, 7)) {
    float x = sign * dice.Range(13, 34), h = dice.Range(2.5f, 4.5f), r = dice.Range(3, 5);
    b.Add(*trunk, {x, h * 0.5f, z}, {1, h, 1}, Shade(s.sleeper, 1.1f));
    b.Add(*crown, {x, h + r * 0.45f, z}, {r, r * 1.3f, r}, s.palette[dice.Pick(3)]);
    if (dice.Next() < 0.3f)
      b.Add(*crown, {sign * dice.Range(12, 30), 0.3f, z + 2}, {1.2f, 0.7f, 1.2f}, s.palette[3]);
  }
}

void CanyonSide(MeshBuilder& b, const SegmentDesign& d, float sign, Dice& dice) {
  const TrackStyle& s = *d.style;
  static const MeshPtr stem = Mesh::Cylinder(0.35f, 1, 6);
  float half = d.length * 0.5f;
  b.Box({sign * 26, -0.2f, 0}, {30, 0.6f, d.length}, s.side);
  for (float z = -half + 4; z < half - 3; z += dice.Range(10, 16)) {
    float x = sign * dice.Range(18, 30), width = dice.Range(8, 14), y = 0;
    for (int level = 0; level < 3; ++level) {
      float h = dice.Range(3, 7);
      b.Box({x, y + h * 0.5f, z}, {width, h, width * 0.8f}, s.palette[dice.Pick(3)]);
      y += h;
      width *= 0.7f;
    }
    float cx = sign * dice.Range(12.5f, 15), cz = z + dice.Range(-4, 4), ch = dice.Range(2, 3.5f);
    b.Add(*stem, {cx, ch * 0.5f, cz}, {1, ch, 1}, s.palette[3]);
    b.Add(*stem, {cx + 0.6f, ch * 0.6f, cz}, {0.6f, ch * 0.4f, 0.6f}, s.palette[3]);
  }
}

void SkySide(MeshBuilder& b, const SegmentDesign& d, float sign, Dice& dice) {
  const TrackStyle& s = *d.style;
  static const MeshPtr pillar = Mesh::Cylinder(0.5f, 1, 8);
  static const MeshPtr cloud = Mesh::Sphere(0.5f, 4, 8);
  float half = d.length * 0.5f;
  for (float z = -half + 5; z < half; z += 10) {
    float h = dice.Range(6, 14);
    Color c = s.palette[dice.Pick(3)];
    b.Add(*pillar, {sign * 13, h * 0.5f - 4, z}, {1.6f, h, 1.6f}, c);
    b.Box({sign * 13, h - 3.6f, z}, {2.4f, 0.8f, 2.4f}, s.palette[3]);
  }
  for (int i = 0; i < 3; ++i)
    b.Add(*cloud, {sign * dice.Range(20, 40), dice.Range(-6, 12), dice.Range(-half, half)},
          {dice.Range(8, 14), 3, dice.Range(5, 8)}, {1, 1, 1});
  b.Add(*pillar, {0, -16, 0}, {8, 30, 8}, Shade(s.wall, 0.7f));
}

void FeatureProps(MeshBuilder& b, const SegmentDesign& d) {
  const TrackStyle& s = *d.style;
  switch (d.feature) {
    case SegmentDesign::Feature::Gantry:  // a signal bridge high over the lanes
      for (float x : {-11.8f, 11.8f}) b.Box({x, 4.5f, 0}, {0.8f, 9, 0.8f}, Shade(s.rail, 0.7f));
      b.Box({0, 9.2f, 0}, {24.4f, 0.8f, 1}, Shade(s.rail, 0.7f));
      for (float x : kLanes) b.Box({x, 8.3f, 0}, {0.8f, 1, 0.6f}, s.palette[0]);
      break;
    case SegmentDesign::Feature::Station:  // a platform canopy on the left
      b.Box({-14, 0.6f, 0}, {5, 1.2f, d.length * 0.7f}, s.side);
      for (float z = -d.length * 0.3f; z <= d.length * 0.3f; z += d.length * 0.15f)
        b.Box({-15, 3.5f, z}, {0.4f, 5, 0.4f}, s.palette[1]);
      b.Box({-14, 6.1f, 0}, {6, 0.4f, d.length * 0.72f}, s.palette[1]);
      break;
    case SegmentDesign::Feature::Bridge:  // water below and girders along the deck
      b.Box({0, -3, 0}, {90, 0.2f, d.length}, {0.20f, 0.55f, 0.90f});
      for (float x : {-11.5f, 11.5f})
        b.Box({x, 1.6f, 0}, {0.6f, 0.6f, d.length}, Shade(s.wall, 0.8f));
      break;
    case SegmentDesign::Feature::Plain:
      break;
  }
}

MeshPtr SidesMesh(const SegmentDesign& d) {
  MeshBuilder b;
  Dice dice{d.seed};
  if (d.feature != SegmentDesign::Feature::Bridge || d.style->props == TrackStyle::Props::Sky)
    for (float sign : {-1.0f, 1.0f}) {
      switch (d.style->props) {
        case TrackStyle::Props::City:
          CitySide(b, d, sign, dice);
          break;
        case TrackStyle::Props::Forest:
          ForestSide(b, d, sign, dice);
          break;
        case TrackStyle::Props::Canyon:
          CanyonSide(b, d, sign, dice);
          break;
        case TrackStyle::Props::Sky:
          SkySide(b, d, sign, dice);
          break;
      }
    }
  FeatureProps(b, d);
  return b.Build(d.code + "-TwoSide");
}

// Meshes are made once per design and shared by every copy of it.
struct DesignMeshes {
  MeshPtr rails, sides;
};

const DesignMeshes& MeshesFor(const SegmentDesign& d) {
  static std::map<std::string, DesignMeshes> cache;
  DesignMeshes& m = cache[d.code];
  if (!m.rails) m = {RailsMesh(d), SidesMesh(d)};
  return m;
}
}  // namespace

void BuildSegment(GameObject& root, const SegmentDesign& d) {
  const TrackStyle& s = *d.style;
  auto* record = root.AddComponent<TerrainInformation>();
  record->codeTerrain = d.code;
  record->lengthTerrain = d.length;
  record->listTerrainRan = d.alternatives;
  record->percentRan = d.percentRan;
  record->supportMenu = d.supportMenu;

  const DesignMeshes& meshes = MeshesFor(d);
  bool bridge = d.feature == SegmentDesign::Feature::Bridge;
  // Ground on the terrain layer; the walls past the edge lanes stop a side move beyond them.
  GameObject* ground =
      ScaledBox(root, "Ground", {0, -0.5f, 0}, {bridge ? 21.0f : 22.0f, 1, d.length},
                ColourMaterial(s.name + "-Ground", s.ground));
  ground->layer = LayerMask::NameToLayer("ZRV-Terrain");
  ground->AddComponent<BoxCollider>();
  for (float sign : {-1.0f, 1.0f}) {
    GameObject* wall =
        ScaledBox(root, sign < 0 ? "WallLeft" : "WallRight", {sign * kWallX, 1.3f, 0},
                  {1, 2.6f, d.length}, ColourMaterial(s.name + "-Wall", s.wall));
    wall->layer = LayerMask::NameToLayer("ZRV-Barrier");
    wall->AddComponent<BoxCollider>();
  }
  AddRenderer(*Child(root, "Rails"), meshes.rails, VertexColourMaterial());
  GameObject* sides = Child(root, "TwoSide");
  AddRenderer(*sides, meshes.sides, VertexColourMaterial());
  record->objectTwoSide = sides;
  // Filled by the segments and collectibles work.
  Child(root, "Barriers");
  Child(root, "Pickups");
}
