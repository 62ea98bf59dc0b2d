/*
 * Builds a track segment under its root from a design: record, floor, side walls, scenery, tunnels
 * and footbridges, then barriers and pickups through their own builders. Rails and side scenery
 * are merged into vertex-coloured meshes that are cached and shared, while the parts that collide
 * are separate objects. Design positions run along z from 0 at the near end, but objects are
 * centred on the root, so z becomes z - length / 2 on the way. Side scenery draws from one dice
 * seeded by the design, so adding or removing a draw changes what comes after it.
 */
#include "content/track/SegmentBuilder.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "content/track/BarrierBuilder.h"
#include "content/track/BarrierShapes.h"
#include "content/track/BuildHelpers.h"
#include "content/track/MeshBuilder.h"
#include "content/track/PickupBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "track/BarrierInformation.h"
#include "track/ChangeLightFence.h"
#include "track/ItemInformation.h"
#include "track/TerrainInformation.h"

namespace {
constexpr float kLanes[] = {-5, 0, 5};
constexpr float kWallX = 10.5f;  // just past the edge lanes: a move beyond them meets the wall

// Reads nothing of the design but its style and length, because MeshesFor shares the result by
// that pair; anything else used here would leak from one design into another.
MeshPtr RailsMesh(const SegmentDesign& d) {
  const TrackStyle& s = *d.style;
  MeshBuilder b;
  float half = d.length * 0.5f;
  const BoxFaces standing = BoxFaces::Standing();
  for (float x : kLanes) {
    // Stacked from the ground's top at 0: bed up to 0.06, sleepers up to 0.18, rails from 0.15 to
    // 0.37, so the rails sink a little into the sleepers.
    b.Box({x, 0.03f, 0}, {3.4f, 0.06f, d.length}, s.bed, standing);
    // Starting half a step in keeps the spacing even across the joint of two segments when the
    // length is a multiple of 2.5: at length 60 the sleepers run from -28.75 to 28.75.
    for (float z = -half + 1.25f; z < half; z += 2.5f)
      b.Box({x, 0.12f, z}, {2.6f, 0.12f, 0.5f}, s.sleeper, standing);
    for (float side : {-0.75f, 0.75f})
      b.Box({x + side, 0.26f, 0}, {0.16f, 0.22f, d.length}, s.rail, standing);
  }
  return b.Build(s.name + "-" + std::to_string(static_cast<int>(d.length)) + "-Rails");
}

void CitySide(MeshBuilder& b, const SegmentDesign& d, float sign, Dice& dice) {
  const TrackStyle& s = *d.style;
  float half = d.length * 0.5f;
  const BoxFaces beside = BoxFaces::Beside(sign);
  // A window band sits half in its building's face; its underside shows from below.
  BoxFaces band = beside;
  band.bottom = true;
  b.Box({sign * 13.5f, 0.15f, 0}, {5, 0.3f, d.length}, s.side, beside);
  for (float z = -half; z < half - 2;) {
    // The last building is cut at the segment's end so that it does not reach into the next one.
    // As the loop stops 2 short of the end, width stays above 2 and the window bands below, width
    // - 2 long, keep a positive size.
    float width = std::min(dice.Range(7, 12), half - z);
    float depth = dice.Range(8, 14), height = dice.Range(8, 32);
    Color c = s.palette[dice.Pick(s.palette.size())];
    // Half the depth is added so that the face toward the track is at 16.5 or beyond whatever the
    // depth, clear of the side strip that ends at 16.
    float x = sign * (16.5f + depth * 0.5f + dice.Range(0, 3));
    b.Box({x, height * 0.5f, z + width * 0.5f}, {depth, height, width - 0.6f}, c, beside);
    b.Box({x, height + 0.4f, z + width * 0.5f}, {depth * 0.8f, 0.8f, (width - 0.6f) * 0.8f},
          Shade(c, 0.6f), beside);
    // A building 20 high gets bands at 4, 8, 12 and 16; one 8 high gets a single band at 4.
    for (float y = 4; y < height - 2; y += 4)  // window bands facing the track
      b.Box({x - sign * depth * 0.5f, y, z + width * 0.5f}, {0.2f, 1.2f, width - 2},
            Shade(c, 1.35f), band);
    z += width;
  }
}

void ForestSide(MeshBuilder& b, const SegmentDesign& d, float sign, Dice& dice) {
  const TrackStyle& s = *d.style;
  static const MeshPtr trunk = Mesh::Cylinder(0.4f, 1, 6);
  static const MeshPtr crown = Mesh::Sphere(0.5f, 4, 6);
  float half = d.length * 0.5f;
  // Covers x from 11 to 41, starting where the 22 wide ground ends.
  b.Box({sign * 26, -0.2f, 0}, {30, 0.6f, d.length}, s.side, BoxFaces::Beside(sign));
  for (float z = -half + 2; z < half - 1; z += dice.Range(4, 7)) {
    float x = sign * dice.Range(13, 34), h = dice.Range(2.5f, 4.5f), r = dice.Range(3, 5);
    // The trunk's foot is in the ground and its top in the crown: no caps.
    b.Add(MeshBuilder::Trimmed(trunk, {.top = false, .bottom = false}), {x, h * 0.5f, z}, {1, h, 1},
          Shade(s.sleeper, 1.1f));
    // Crowns take palette colours 0 to 2 and the low bushes colour 3, so the style needs at least
    // four colours; the canyon and sky sides count on the same.
    b.Add(*crown, {x, h + r * 0.45f, z}, {r, r * 1.3f, r}, s.palette[dice.Pick(3)]);
    if (dice.Next() < 0.3f)
      b.Add(*crown, {sign * dice.Range(12, 30), 0.3f, z + 2}, {1.2f, 0.7f, 1.2f}, s.palette[3]);
  }
}

void CanyonSide(MeshBuilder& b, const SegmentDesign& d, float sign, Dice& dice) {
  const TrackStyle& s = *d.style;
  static const MeshPtr stem = Mesh::Cylinder(0.35f, 1, 6);
  float half = d.length * 0.5f;
  b.Box({sign * 26, -0.2f, 0}, {30, 0.6f, d.length}, s.side, BoxFaces::Beside(sign));
  for (float z = -half + 4; z < half - 3; z += dice.Range(10, 16)) {
    // With x at least 18 and width at most 14, the rock's near face stays at 11 or beyond, which
    // is the outer face of the side wall.
    float x = sign * dice.Range(18, 30), width = dice.Range(8, 14), y = 0;
    for (int level = 0; level < 3; ++level) {
      float h = dice.Range(3, 7);
      b.Box({x, y + h * 0.5f, z}, {width, h, width * 0.8f}, s.palette[dice.Pick(3)],
            BoxFaces::Beside(sign));
      y += h;
      // Each level stands on the one before and is narrower: a width of 10 goes to 7, then 4.9.
      width *= 0.7f;
    }
    float cx = sign * dice.Range(12.5f, 15), cz = z + dice.Range(-4, 4), ch = dice.Range(2, 3.5f);
    const Mesh& standing = MeshBuilder::Trimmed(stem, BoxFaces::Standing());
    b.Add(standing, {cx, ch * 0.5f, cz}, {1, ch, 1}, s.palette[3]);
    b.Add(standing, {cx + 0.6f, ch * 0.6f, cz}, {0.6f, ch * 0.4f, 0.6f}, s.palette[3]);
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
    // Its top lies in the cap; its foot hangs in the air and is seen from far away.
    b.Add(MeshBuilder::Trimmed(pillar, {.top = false}), {sign * 13, h * 0.5f - 4, z},
          {1.6f, h, 1.6f}, c);
    // The cap's underside meets the pillar's top at h - 4: for h 10 the pillar runs from -4 to 6
    // and the cap from 6 to 6.8.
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
      // Beside looks only at the sign of what it is given, so the x position itself can serve as
      // the side.
      for (float x : {-11.8f, 11.8f})
        b.Box({x, 4.5f, 0}, {0.8f, 9, 0.8f}, Shade(s.rail, 0.7f), BoxFaces::Beside(x));
      // Keeps its underside, unlike what stands on the ground, because it hangs overhead and shows
      // from below.
      b.Box({0, 9.2f, 0}, {24.4f, 0.8f, 1}, Shade(s.rail, 0.7f));
      for (float x : kLanes) b.Box({x, 8.3f, 0}, {0.8f, 1, 0.6f}, s.palette[0]);
      break;
    case SegmentDesign::Feature::Station:  // a platform canopy on the left
      b.Box({-14, 0.6f, 0}, {5, 1.2f, d.length * 0.7f}, s.side, BoxFaces::Beside(-1));
      for (float z = -d.length * 0.3f; z <= d.length * 0.3f; z += d.length * 0.15f)
        b.Box({-15, 3.5f, z}, {0.4f, 5, 0.4f}, s.palette[1], BoxFaces::Beside(-1));
      b.Box({-14, 6.1f, 0}, {6, 0.4f, d.length * 0.72f}, s.palette[1]);
      break;
    case SegmentDesign::Feature::Bridge:  // water below and girders along the deck
      b.Box({0, -3, 0}, {90, 0.2f, d.length}, {0.20f, 0.55f, 0.90f}, BoxFaces::Standing());
      for (float x : {-11.5f, 11.5f})
        b.Box({x, 1.6f, 0}, {0.6f, 0.6f, d.length}, Shade(s.wall, 0.8f), BoxFaces::Beside(x));
      break;
    case SegmentDesign::Feature::Plain:
      break;
  }
}

MeshPtr SidesMesh(const SegmentDesign& d) {
  MeshBuilder b;
  // One dice serves both sides, left first, so the right side carries on from the left's draws and
  // does not mirror it.
  Dice dice{d.seed};
  // A bridge has water where the side ground would lie, so it goes without side props; the sky
  // style has no such ground and keeps its own.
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

// Meshes are made once per design and shared by every copy of it. The rails depend only on
// the style and the length, so designs alike in both share theirs too (13 meshes for 54 designs).
struct DesignMeshes {
  MeshPtr rails, sides;
};

const DesignMeshes& MeshesFor(const SegmentDesign& d) {
  static std::map<std::string, DesignMeshes> cache;
  static std::map<std::pair<std::string, float>, MeshPtr> rails;
  // Keyed by the code alone, so two designs with the same code would share the first one's sides.
  // Map entries stay in place when others are added, so the returned reference remains valid.
  DesignMeshes& m = cache[d.code];
  if (!m.rails) {
    // Designs of equal style name and length find the rails already made here and build only their
    // sides.
    MeshPtr& shared = rails[{d.style->name, d.length}];
    if (!shared) shared = RailsMesh(d);
    m = {shared, SidesMesh(d)};
  }
  return m;
}

MeshPtr TunnelMesh(const SegmentDesign& d, const SpanDesign& t) {
  const TrackStyle& s = *d.style;
  MeshBuilder b;
  float length = t.zFar - t.zNear;
  for (float sign : {-1.0f, 1.0f}) {
    // The inner face is at 11.2, and the light panels below, 0.1 thick at 11.15, lie flush against
    // it.
    b.Box({sign * 11.8f, kTunnelHeight * 0.5f, 0}, {1.2f, kTunnelHeight, length},
          Shade(s.wall, 0.8f), BoxFaces::Beside(sign));
    for (float z = -length * 0.5f + 2; z < length * 0.5f; z += 6)
      b.Box({sign * 11.15f, 6.5f, z}, {0.1f, 0.5f, 1.2f}, {1.0f, 0.92f, 0.6f});
  }
  // The roof's ends lie past the walls, out of the camera's sight.
  b.Box({0, kTunnelHeight + 0.6f, 0}, {24.8f, 1.2f, length}, Shade(s.wall, 0.6f),
        {.right = false, .left = false});
  // The mouth reads from far away: a lit frame around the entrance.
  b.Box({0, kTunnelHeight + 0.1f, -length * 0.5f - 0.1f}, {24.8f, 0.5f, 0.3f}, s.palette[0]);
  return b.Build(d.code + "-Tunnel");
}

MeshPtr FootbridgeMesh(const SegmentDesign& d) {
  const TrackStyle& s = *d.style;
  MeshBuilder b;
  float y = kFootbridgeHeight;
  b.Box({0, y + 0.3f, 0}, {26, 0.6f, 3}, Shade(s.rail, 0.75f));
  for (float z : {-1.4f, 1.4f}) b.Box({0, y + 1.2f, z}, {26, 0.15f, 0.15f}, s.palette[0]);
  for (float x : {-12.5f, 12.5f})
    b.Box({x, y * 0.5f, 0}, {1, y, 1}, Shade(s.rail, 0.6f), BoxFaces::Beside(x));
  return b.Build(d.code + "-Footbridge");
}

void AddTunnels(GameObject& root, GameObject& markers, const SegmentDesign& d) {
  for (const SpanDesign& t : d.tunnels) {
    float length = t.zFar - t.zNear;
    // The tunnel object sits at the middle of its span, as its mesh is centred: at length 60 a
    // span from 10 to 40 is placed at -5.
    float z = -d.length * 0.5f + (t.zNear + t.zFar) * 0.5f;
    GameObject* tunnel = Child(root, "Tunnel");
    tunnel->transform->localPosition = {0, 0, z};
    // This child is only drawn. The collider after it repeats the roof's box from TunnelMesh, so
    // change the two together.
    AddRenderer(*Child(*tunnel, "Look"), TunnelMesh(d, t), VertexColourMaterial());
    // Not on the default layer: no head start is taken under it.
    ColliderBox(*tunnel, "Ceiling", {0, kTunnelHeight + 0.6f, 0}, {24.8f, 1.2f, length},
                "ZRV-Terrain");
    // Invisible markers at both mouths; the collectibles give them their pickup kind.
    for (bool start : {true, false}) {
      // Markers hang under their own container and not under the tunnel, so their z is taken from
      // the segment's centre. The box covers x -10.5 to 10.5 and y 0 to 6, so it spans every lane.
      GameObject* marker = ColliderBox(markers, start ? "startTunner" : "endTunner",
                                       {0, 3, -d.length * 0.5f + (start ? t.zNear : t.zFar)},
                                       {21, 6, 0.5f}, "Default");
      // A trigger, so that the runner passes through the mouth and is not stopped by it.
      marker->GetComponent<BoxCollider>()->isTrigger = true;
      marker->AddComponent<ItemInformation>()->typeItem =
          start ? TypeItems::startTunner : TypeItems::endTunner;
    }
  }
  for (float zb : d.footbridges) {
    GameObject* bridge = Child(root, "Footbridge");
    bridge->transform->localPosition = {0, 0, -d.length * 0.5f + zb};
    AddRenderer(*Child(*bridge, "Look"), FootbridgeMesh(d), VertexColourMaterial());
    // The same box as the deck in FootbridgeMesh, from 12 to 12.6 high; the railings and posts get
    // no collider.
    ColliderBox(*bridge, "Deck", {0, kFootbridgeHeight + 0.3f, 0}, {26, 0.6f, 3}, "Default");
  }
}

void AddSignals(GameObject& sides, const SegmentDesign& d) {
  if (!d.signals) return;
  static const MaterialPtr red = std::make_shared<Material>("SignalRed", Color(1, 0.15f, 0.1f));
  static const MaterialPtr green = std::make_shared<Material>("SignalGreen", Color(0.2f, 1, 0.3f));
  static const MaterialPtr yellow =
      std::make_shared<Material>("SignalYellow", Color(1, 0.85f, 0.1f));
  static const MeshPtr lamp = Mesh::Box({0.7f, 0.7f, 0.3f});
  for (float z : {-d.length * 0.25f, d.length * 0.25f}) {
    ScaledBox(sides, "SignalPost", {11.8f, 2.8f, z}, {0.3f, 5.6f, 0.3f},
              ColourMaterial("SignalPost", {0.2f, 0.2f, 0.22f}));
    GameObject* light = Child(sides, "SignalLight");
    // Set 0.2 toward the near end, so the post does not hide the lamp from a runner coming up to
    // it.
    light->transform->localPosition = {11.8f, 5.4f, z - 0.2f};
    // Starts out red; the component receives the three shared materials to choose from.
    AddRenderer(*light, lamp, red);
    auto* change = light->AddComponent<ChangeLightFence>();
    change->lightRed = red;
    change->lightGreen = green;
    change->lightYellow = yellow;
  }
}

// The bonus road's floor: pieces per lane that dip, rise and drop once the runner lands on them.
void AddDroppingFloor(GameObject& root, const SegmentDesign& d) {
  const TrackStyle& s = *d.style;
  constexpr float kPiece = 10;
  // Whole pieces of about 10, at least one, then stretched to fill the length: 66 gives 6 pieces
  // of 11, each drawn 10.7 long to leave a gap.
  int pieces = std::max(1, static_cast<int>(d.length / kPiece));
  float piece = d.length / static_cast<float>(pieces);
  GameObject* floor = Child(root, "Floor");
  for (float x : kLanes)
    for (int i = 0; i < pieces; ++i) {
      float z = -d.length * 0.5f + piece * (static_cast<float>(i) + 0.5f);
      GameObject* tile = ScaledBox(*floor, "FloorPiece", {x, -0.5f, z}, {4.2f, 1, piece - 0.3f},
                                   ColourMaterial(s.name + "-Ground", s.ground));
      tile->layer = LayerMask::NameToLayer("ZRV-Terrain");
      tile->AddComponent<BoxCollider>();
      auto* drop = tile->AddComponent<BonusRoadDown>();
      // Names the tile itself and not the whole floor, so each piece has its own target.
      drop->parentTran = tile;
      drop->percentPlay = d.percentDrop;
    }
}
}  // namespace

// The design's style must be set, since it is read without a check, and its code must be unique,
// since the meshes are cached under it.
void BuildSegment(GameObject& root, const SegmentDesign& d) {
  const TrackStyle& s = *d.style;
  auto* record = root.AddComponent<TerrainInformation>();
  record->codeTerrain = d.code;
  record->lengthTerrain = d.length;
  record->listTerrainRan = d.alternatives;
  record->percentRan = d.percentRan;
  record->supportMenu = d.supportMenu;

  const DesignMeshes& meshes = MeshesFor(d);
  // On a bridge the ground is 1 narrower, ending at 10.5 under the middle of the side walls
  // instead of at their outer faces.
  bool bridge = d.feature == SegmentDesign::Feature::Bridge;
  if (d.droppingFloor) {
    AddDroppingFloor(root, d);
  } else {
    // Ground on the terrain layer, without a record: the runner's ground probe stops on it.
    GameObject* ground =
        ScaledBox(root, "Ground", {0, -0.5f, 0}, {bridge ? 21.0f : 22.0f, 1, d.length},
                  ColourMaterial(s.name + "-Ground", s.ground));
    ground->layer = LayerMask::NameToLayer("ZRV-Terrain");
    ground->AddComponent<BoxCollider>();
  }
  // The walls past the edge lanes stop a side move beyond them; a board rides along them.
  for (float sign : {-1.0f, 1.0f}) {
    // Being 1 wide at 10.5, the wall has its inner face at 10, one lane step of 5 past the edge
    // lane.
    GameObject* wall =
        ScaledBox(root, sign < 0 ? "WallLeft" : "WallRight", {sign * kWallX, 1.3f, 0},
                  {1, 2.6f, d.length}, ColourMaterial(s.name + "-Wall", s.wall));
    wall->layer = LayerMask::NameToLayer("ZRV-Barrier");
    wall->AddComponent<BoxCollider>();
    // Filled in here and not through BarrierBox, so parentBarrier is not set: no barrier object
    // owns a wall.
    auto* edge = wall->AddComponent<BarrierInformation>();
    edge->supportSkis = true;
    edge->isWallLeft = sign < 0;
    edge->isWallRight = sign > 0;
    edge->neverDestroy = true;
  }
  AddRenderer(*Child(root, "Rails"), meshes.rails, VertexColourMaterial());
  GameObject* sides = Child(root, "TwoSide");
  AddRenderer(*sides, meshes.sides, VertexColourMaterial());
  AddSignals(*sides, d);
  // The signals hang under the same object, so this one reference covers both the side mesh and
  // the lamps.
  record->objectTwoSide = sides;
  GameObject* markers = Child(root, "Markers");
  AddTunnels(root, *markers, d);

  GameObject* barriers = Child(root, "Barriers");
  GameObject* insteads = Child(root, "Insteads");
  BuildBarriers(*barriers, *insteads, d);
  record->containDisplays = barriers;
  record->containInsteads = insteads;
  // Coin rows and pickups: groups whose children are the display objects.
  record->coinDisplays = Child(root, "Pickups");
  // Both containers are left unmoved at the root's origin, because BuildPickups places pickups
  // relative to the segment's centre.
  record->coinInsteads = Child(root, "PickupInsteads");
  // Reads back the two fields just set, so they must be assigned before this call.
  BuildPickups(*record->coinDisplays, *record->coinInsteads, d);
}
