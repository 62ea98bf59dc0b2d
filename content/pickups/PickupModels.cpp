/*
 * Models pickups, mission objects and letter tiles in code, as coloured meshes put together from
 * scaled boxes, cylinders, balls and extruded outlines. The public functions pick a builder for
 * the kind or letter asked for, and Cached runs it on an empty MeshBuilder the first time, then
 * returns the stored mesh. A request with no model gives nullptr, which callers have to expect.
 * The front of a model faces -z.
 */
#include "content/pickups/PickupModels.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/pickups/VoxelFont.h"
#include "content/track/BuildHelpers.h"
#include "content/track/MeshBuilder.h"

namespace {
const Color kGold{1.0f, 0.80f, 0.10f};
const Color kGoldDeep{0.90f, 0.56f, 0.04f};
const Color kWhite{0.97f, 0.97f, 0.95f};
const Color kInk{0.11f, 0.14f, 0.25f};  // the dark outline colour of the icons
const Color kSilver{0.80f, 0.84f, 0.90f};
const Color kRed{0.92f, 0.18f, 0.16f};
const Color kOrange{0.97f, 0.50f, 0.0f};
const Color kFlame{1.0f, 0.78f, 0.20f};
const Color kPurple{0.51f, 0.22f, 0.93f};
const Color kBlue{0.23f, 0.53f, 1.0f};
const Color kCyan{0.30f, 0.92f, 1.0f};
const Color kLime{0.45f, 0.88f, 0.20f};
const Color kPink{0.98f, 0.32f, 0.62f};
const Color kTeal{0.10f, 0.70f, 0.66f};
const Color kBrown{0.55f, 0.33f, 0.16f};

// Degrees in one radian: dividing an angle by it gives radians for sin and cos, as 90 / 57.29578 =
// 1.5708.
constexpr float kDegrees = 57.29578f;
const Quaternion kFacingZ = Quaternion::Euler(90, 0, 0);  // a y-axis cylinder turned to face -z

const Mesh& UnitBox() {
  static const MeshPtr m = Mesh::Box();
  return *m;
}
// Radius 0.5 and height 1 make it one unit across and one tall, so a scale is also the finished
// size; Disc and Post pass radius * 2 for that reason.
const Mesh& UnitCylinder() {
  static const MeshPtr m = Mesh::Cylinder(0.5f, 1, 16);
  return *m;
}
const Mesh& UnitBall() {
  static const MeshPtr m = Mesh::Sphere(0.5f, 6, 10);
  return *m;
}

void Box(MeshBuilder& b, Vector3 at, Vector3 size, Color c, Quaternion r = Quaternion::identity()) {
  b.Add(UnitBox(), at, size, c, r);
}
// A disc facing the runner: radius across, thickness along z.
void Disc(MeshBuilder& b, Vector3 at, float radius, float thickness, Color c) {
  // The thickness goes in y because the scale is applied before the turn, which then carries the
  // cylinder's y axis onto z.
  b.Add(UnitCylinder(), at, {radius * 2, thickness, radius * 2}, c, kFacingZ);
}
void Post(MeshBuilder& b, Vector3 at, float radius, float height, Color c,
          Quaternion r = Quaternion::identity()) {
  b.Add(UnitCylinder(), at, {radius * 2, height, radius * 2}, c, r);
}
void Ball(MeshBuilder& b, Vector3 at, Vector3 size, Color c) {
  b.Add(UnitBall(), at, size, c);
}

// A flat shape in the x-y plane, thickness along z: every point must be visible from the origin.
Mesh Prism(const std::vector<Vector2>& outline, float thickness) {
  Mesh m;
  float h = thickness * 0.5f;
  // Adds a vertex and returns its index. Corners are added again for each face they touch, since a
  // shared vertex could hold just one normal and the edges would shade as if rounded.
  auto vertex = [&](Vector3 p, Vector3 n) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back({});
    return static_cast<uint32_t>(m.vertices.size() - 1);
  };
  const size_t n = outline.size();
  for (float side : {-1.0f, 1.0f}) {
    Vector3 normal{0, 0, side};
    // Each cap is a fan of triangles around this vertex at the origin, which is why the outline's
    // points must be visible from there.
    uint32_t centre = vertex({0, 0, side * h}, normal);
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (Vector2 p : outline) vertex({p.x, p.y, side * h}, normal);
    for (size_t i = 0; i < n; ++i) {
      uint32_t a = first + static_cast<uint32_t>(i), c = first + static_cast<uint32_t>((i + 1) % n);
      // The two caps face opposite ways, so the back one lists its corners in the reverse order to
      // keep its winding in line with its normal.
      if (side > 0)
        m.indices.insert(m.indices.end(), {centre, a, c});
      else
        m.indices.insert(m.indices.end(), {centre, c, a});
    }
  }
  for (size_t i = 0; i < n; ++i) {
    Vector2 p = outline[i], q = outline[(i + 1) % n];
    // The edge turned a quarter clockwise. On an outline that runs counter-clockwise seen from +z
    // this points outward: from (1, 0) to (0, 1) it gives (1, 1), normalised.
    Vector3 normal = Vector3{q.y - p.y, p.x - q.x, 0}.normalized();
    uint32_t a = vertex({p.x, p.y, -h}, normal), b = vertex({q.x, q.y, -h}, normal);
    uint32_t c = vertex({q.x, q.y, h}, normal), d = vertex({p.x, p.y, h}, normal);
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
  }
  return m;
}

// Starts at the top and turns counter-clockwise, switching between the outer and inner radius.
// Five points give ten corners 36 degrees apart: outer at 90, inner at 126, outer at 162. As the
// angle keeps growing, the shape meets Prism's rule about the origin.
std::vector<Vector2> StarOutline(int points, float outer, float inner) {
  std::vector<Vector2> outline;
  for (int i = 0; i < points * 2; ++i) {
    float a = Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 ? inner : outer;
    outline.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return outline;
}

// Boxes laid around an arc in the x-y plane, from angle a0 to a1 (degrees, 0 = +x).
void Arc(MeshBuilder& b, Vector3 centre, float radius, float a0, float a1, int pieces,
         Vector2 section, Color c) {
  float step = (a1 - a0) / static_cast<float>(pieces);
  // The chord of one step, lengthened by 15 percent so that neighbouring boxes overlap and no
  // wedge opens on the outside of the bend. The key's ring has radius 0.26 and steps of 36
  // degrees: 0.161 becomes 0.185.
  float length = 2 * radius * std::sin(std::fabs(step) * 0.5f / kDegrees) * 1.15f;
  for (int i = 0; i < pieces; ++i) {
    // The half step centres a box within its share of the arc: ten pieces over 360 degrees stand
    // at 18, 54 and so on to 342.
    float a = a0 + step * (static_cast<float>(i) + 0.5f);
    Vector3 at{centre.x + radius * std::cos(a / kDegrees),
               centre.y + radius * std::sin(a / kDegrees), centre.z};
    // The extra 90 degrees lays the box's long side along the curve; section.x is then the width
    // across the band and section.y the depth along z.
    Box(b, at, {length, section.x, section.y}, c, Quaternion::Euler(0, 0, a + 90));
  }
}

// ---- the kinds ----

void CoinLook(MeshBuilder& b) {
  // Thickness grows from rim to face to letter, 0.14, 0.2 and 0.26, so each stands 0.03 proud of
  // the last on both sides and their faces never share a plane.
  Disc(b, {}, 0.55f, 0.14f, kGoldDeep);
  Disc(b, {}, 0.44f, 0.2f, kGold);
  // A raised Z on both faces: the game's own coin.
  VoxelFont::Lay(b, 'Z', {0, 0, 0}, 0.085f, 0.26f, kGoldDeep);
}

void KeyLook(MeshBuilder& b) {
  const Color steel = kCyan, deep = Shade(kBlue, 0.9f);
  Arc(b, {0, 0.32f, 0}, 0.26f, 0, 360, 10, {0.14f, 0.16f}, steel);
  Disc(b, {0, 0.32f, 0}, 0.1f, 0.1f, deep);
  // The shaft reaches from -0.6 to 0.2, past the ring's lowest piece at 0.06, so the two join
  // without a gap; the collar below sits on that crossing.
  Box(b, {0, -0.2f, 0}, {0.14f, 0.8f, 0.16f}, steel);
  Box(b, {0.13f, -0.5f, 0}, {0.16f, 0.1f, 0.16f}, steel);
  Box(b, {0.11f, -0.34f, 0}, {0.12f, 0.09f, 0.16f}, steel);
  Box(b, {0, 0.06f, 0}, {0.22f, 0.08f, 0.2f}, deep);
}

void SneakerLook(MeshBuilder& b) {
  Box(b, {0.02f, -0.3f, 0}, {1.05f, 0.16f, 0.44f}, kWhite);
  Box(b, {-0.12f, -0.08f, 0}, {0.72f, 0.34f, 0.42f}, kLime);
  Ball(b, {0.3f, -0.16f, 0}, {0.5f, 0.32f, 0.42f}, kLime);
  Box(b, {-0.3f, 0.18f, 0}, {0.38f, 0.3f, 0.4f}, kLime);
  Box(b, {-0.3f, 0.35f, 0}, {0.4f, 0.06f, 0.42f}, kWhite);
  // The laces step 0.1 forward and 0.05 down to follow the slope to the toe, and at 0.44 wide they
  // show 0.01 beyond the upper on each side.
  for (int i = 0; i < 3; ++i)
    Box(b, {0.02f + 0.1f * static_cast<float>(i), 0.06f - 0.05f * static_cast<float>(i), 0},
        {0.05f, 0.05f, 0.44f}, kWhite);
  // A red stripe down each side and a little wing at the heel: the power shoes.
  for (float z : {-0.215f, 0.215f}) {
    Box(b, {-0.08f, -0.08f, z}, {0.5f, 0.08f, 0.02f}, kRed, Quaternion::Euler(0, 0, 20));
    // Three feathers a side, each 0.12 higher and 0.07 shorter than the one below: 0.34, 0.27,
    // 0.2.
    for (int i = 0; i < 3; ++i)
      Box(b, {-0.55f - 0.02f * static_cast<float>(i), 0.12f + 0.12f * static_cast<float>(i), z},
          {0.34f - 0.07f * static_cast<float>(i), 0.08f, 0.04f}, kWhite,
          Quaternion::Euler(0, 0, -25));
  }
}

void MagnetLook(MeshBuilder& b) {
  // A horseshoe open to the top with silver poles.
  Arc(b, {0, -0.05f, 0}, 0.32f, 180, 360, 7, {0.26f, 0.3f}, kRed);
  // The legs stand at the arc's own radius and start at its centre height, 0.2 - 0.25 = -0.05, so
  // they carry on from its two ends. The poles are 0.01 wider to cover the red.
  for (float x : {-0.32f, 0.32f}) {
    Box(b, {x, 0.2f, 0}, {0.26f, 0.5f, 0.3f}, kRed);
    Box(b, {x, 0.55f, 0}, {0.27f, 0.2f, 0.31f}, kSilver);
  }
}

void JetpackLook(MeshBuilder& b) {
  Box(b, {0, 0.05f, 0.1f}, {0.26f, 0.7f, 0.28f}, Shade(kInk, 1.6f));
  for (float x : {-0.24f, 0.24f}) {
    Post(b, {x, 0.05f, 0}, 0.2f, 0.8f, kRed);
    // Centred on the tank's top at 0.05 + 0.4 = 0.45, so the upper half shows as a dome.
    Ball(b, {x, 0.45f, 0}, {0.4f, 0.3f, 0.4f}, kSilver);
    Post(b, {x, -0.4f, 0}, 0.13f, 0.14f, kInk);
    Ball(b, {x, -0.62f, 0}, {0.2f, 0.36f, 0.2f}, kOrange);
    Ball(b, {x, -0.56f, 0}, {0.12f, 0.2f, 0.12f}, kFlame);
  }
  Box(b, {0, 0.3f, -0.16f}, {0.62f, 0.08f, 0.04f}, kGold);
}

void TrampolineLook(MeshBuilder& b) {
  // Stands on the ground: its origin is at the foot of the legs.
  Post(b, {0, 0.62f, 0}, 1.3f, 0.18f, kBlue);
  // Its top is at 0.74 against the rim's 0.71, and the smaller radius leaves a blue ring 0.22 wide
  // around it.
  Post(b, {0, 0.64f, 0}, 1.08f, 0.2f, kInk);
  for (int i = 0; i < 4; ++i) {
    float a = (45 + 90 * static_cast<float>(i)) / kDegrees;
    // Centred at half its height, a leg runs from the ground to 0.54, just inside the rim, whose
    // underside is at 0.53.
    Post(b, {1.1f * std::cos(a), 0.27f, 1.1f * std::sin(a)}, 0.08f, 0.54f, kSilver);
  }
  for (int i = 0; i < 12; ++i) {
    float a = 30 * static_cast<float>(i) / kDegrees;
    // Radius 1.19 is midway between the mat's 1.08 and the rim's 1.3, so the studs sit in the
    // middle of the blue ring.
    Box(b, {1.19f * std::cos(a), 0.72f, 1.19f * std::sin(a)}, {0.12f, 0.06f, 0.12f}, kWhite);
  }
}

void XPointLook(MeshBuilder& b) {
  static const Mesh burst = Prism(StarOutline(10, 0.62f, 0.48f), 0.16f);
  b.Add(burst, {}, {1, 1, 1}, kGold);
  VoxelFont::Lay(b, 'X', {-0.2f, -0.02f, 0}, 0.07f, 0.26f, kWhite);
  VoxelFont::Lay(b, '2', {0.2f, -0.02f, 0}, 0.07f, 0.26f, kWhite);
}

void HoverboardLook(MeshBuilder& b) {
  Box(b, {0, 0, 0}, {1.3f, 0.1f, 0.46f}, kPink);
  // The flattened balls round off the deck: centred on its ends at 0.65, they reach 0.86, for a
  // board 1.72 long.
  for (float x : {-0.65f, 0.65f}) Ball(b, {x, 0, 0}, {0.42f, 0.1f, 0.46f}, kPink);
  Box(b, {0, 0.06f, 0}, {1.3f, 0.02f, 0.12f}, kGold);
  for (float x : {-0.45f, 0.45f}) {
    Post(b, {x, -0.1f, 0}, 0.16f, 0.08f, kInk);
    Post(b, {x, -0.15f, 0}, 0.11f, 0.04f, kCyan);
  }
}

void ArrowBadge(MeshBuilder& b, Color disc, const std::vector<Vector2>& shape, Color mark) {
  Disc(b, {}, 0.56f, 0.14f, disc);
  static std::map<const void*, Mesh> cache;
  // The prism is stored under the outline's address, so a caller must pass a vector that lives on,
  // such as a static one; a temporary's address could be used again for another shape. A new entry
  // has no vertices, which is the sign to build it.
  Mesh& prism = cache[&shape];
  if (prism.vertices.empty()) prism = Prism(shape, 0.24f);
  b.Add(prism, {}, {1, 1, 1}, mark);
}

void ScoreBoosterLook(MeshBuilder& b) {
  static const std::vector<Vector2> arrow = {{0, 0.42f},      {0.3f, 0.08f},    {0.13f, 0.08f},
                                             {0.13f, -0.38f}, {-0.13f, -0.38f}, {-0.13f, 0.08f},
                                             {-0.3f, 0.08f}};
  ArrowBadge(b, kPurple, arrow, kGold);
  VoxelFont::Lay(b, '+', {0.33f, -0.3f, 0}, 0.045f, 0.28f, kWhite);
}

// Each chevron is two bars leaned 45 degrees opposite ways. A bar 0.3 long drops or climbs about
// 0.106 from its middle, 0.1 off the centre line, so the pair meets near y = 0 with the tip toward
// +x.
void HeadStartLook(MeshBuilder& b) {
  Disc(b, {}, 0.56f, 0.14f, kOrange);
  // Two chevrons pointing ahead: off to a flying start.
  for (float x : {-0.16f, 0.14f})
    for (float s : {1.0f, -1.0f})
      Box(b, {x, s * 0.1f, 0}, {0.3f, 0.1f, 0.24f}, kWhite, Quaternion::Euler(0, 0, -s * 45));
}

void MysteryBoxLook(MeshBuilder& b) {
  const float h = 0.42f;
  Box(b, {}, {2 * h, 2 * h, 2 * h}, kPurple);
  // The four sign pairs, with one bar along each axis, give the cube's twelve edges. The extra
  // 0.08 in length fills the corners.
  for (float u : {-h, h})
    for (float v : {-h, h}) {
      Box(b, {u, v, 0}, {0.08f, 0.08f, 2 * h + 0.08f}, kGold);
      Box(b, {u, 0, v}, {0.08f, 2 * h + 0.08f, 0.08f}, kGold);
      Box(b, {0, u, v}, {2 * h + 0.08f, 0.08f, 0.08f}, kGold);
    }
  for (int side = 0; side < 4; ++side) {
    MeshBuilder mark;
    // The mark is laid once on the front and the finished mesh is turned in quarters to reach the
    // four upright sides. It is sunk 0.01 into the face and stands 0.03 out, just below the
    // frame's 0.04.
    VoxelFont::Lay(mark, '?', {0, 0, -h - 0.01f}, 0.085f, 0.04f, kGold);
    MeshPtr m = mark.Build("MysteryMark");
    b.Add(*m, {}, {1, 1, 1}, Color::white(), Quaternion::Euler(0, 90.0f * side, 0));
  }
}

void HoverbikeLook(MeshBuilder& b) {
  Box(b, {0, 0, 0}, {0.36f, 0.26f, 1.0f}, kTeal);
  Ball(b, {0, 0.02f, -0.5f}, {0.36f, 0.3f, 0.4f}, kTeal);
  Box(b, {0, 0.18f, 0.12f}, {0.3f, 0.1f, 0.42f}, kInk);
  Post(b, {0, 0.3f, -0.34f}, 0.04f, 0.3f, kSilver);
  // Turned 90 degrees about z, the post lies along x, so its height of 0.5 becomes the width of
  // the handlebar.
  Post(b, {0, 0.45f, -0.34f}, 0.04f, 0.5f, kSilver, Quaternion::Euler(0, 0, 90));
  Box(b, {0, 0.08f, -0.72f}, {0.2f, 0.1f, 0.05f}, kFlame);
  for (float z : {-0.32f, 0.34f}) {
    Post(b, {0, -0.2f, z}, 0.24f, 0.1f, kInk);
    Post(b, {0, -0.26f, z}, 0.17f, 0.04f, kCyan);
  }
}

void BalloonLook(MeshBuilder& b) {
  Ball(b, {0, 0.28f, 0}, {1.0f, 1.1f, 1.0f}, kRed);
  // Slightly larger than the red ball but squeezed in z, this one breaks the surface only near its
  // middle plane and shows as a stripe; the next does the same in x.
  Ball(b, {0, 0.28f, 0}, {1.02f, 1.12f, 0.32f}, kGold);
  Ball(b, {0, 0.28f, 0}, {0.32f, 1.12f, 1.02f}, kGold);
  Box(b, {0, -0.56f, 0}, {0.3f, 0.22f, 0.3f}, kBrown);
  for (float x : {-0.12f, 0.12f})
    for (float z : {-0.12f, 0.12f})
      Box(b, {x * 1.3f, -0.35f, z * 1.3f}, {0.03f, 0.3f, 0.03f}, kInk);
}

void BonusRoadLook(MeshBuilder& b) {
  // A rainbow arch across the lane: the way up to the sky road. Its origin is on the ground.
  const Color bands[] = {kRed, kOrange, kGold, kLime, kBlue, kPurple};
  // Each band is 0.16 further in and 0.17 wide, so neighbours overlap by 0.01 and no gap shows
  // between colours.
  for (int i = 0; i < 6; ++i)
    Arc(b, {0, 0.3f, 0}, 1.6f - 0.16f * static_cast<float>(i), 0, 180, 12, {0.17f, 0.3f}, bands[i]);
  for (float x : {-1.4f, 1.4f}) Box(b, {x, 0.15f, 0}, {0.9f, 0.3f, 0.5f}, kWhite);
}

void BonusBoxLook(MeshBuilder& b) {
  Box(b, {}, {0.8f, 0.7f, 0.8f}, kTeal);
  // The ribbons are 0.01 proud of the sides. The lid, from 0.34 to 0.4, covers their tops at 0.36,
  // and the bow rests on the lid.
  Box(b, {0, 0, 0}, {0.18f, 0.72f, 0.82f}, kRed);
  Box(b, {0, 0, 0}, {0.82f, 0.72f, 0.18f}, kRed);
  Box(b, {0, 0.37f, 0}, {0.86f, 0.06f, 0.86f}, Shade(kTeal, 0.8f));
  for (float s : {-1.0f, 1.0f}) Ball(b, {s * 0.14f, 0.47f, 0}, {0.28f, 0.18f, 0.16f}, kRed);
}

using Builder = void (*)(MeshBuilder&);

// Pairs a kind with the function that models it. A kind without a case gets nullptr, which Look
// passes on, so a new pickup needs its case here.
Builder BuilderOf(TypeItems kind) {
  switch (kind) {
    case TypeItems::coin:
      return CoinLook;
    case TypeItems::key:
      return KeyLook;
    case TypeItems::sneaker:
      return SneakerLook;
    case TypeItems::magnet:
      return MagnetLook;
    case TypeItems::jetpack:
      return JetpackLook;
    case TypeItems::trampoline:
      return TrampolineLook;
    case TypeItems::xpoint:
      return XPointLook;
    case TypeItems::hoverboard:
      return HoverboardLook;
    case TypeItems::scoreBooster:
      return ScoreBoosterLook;
    case TypeItems::headStart:
      return HeadStartLook;
    case TypeItems::mysteryBox:
      return MysteryBoxLook;
    case TypeItems::hoverbike:
      return HoverbikeLook;
    case TypeItems::balloon:
      return BalloonLook;
    case TypeItems::roadBonus:
      return BonusRoadLook;
    case TypeItems::boxBonus:
      return BonusBoxLook;
    default:
      return nullptr;
  }
}

// ---- mission kinds and letters ----

void StarLook(MeshBuilder& b) {
  static const Mesh star = Prism(StarOutline(5, 0.6f, 0.26f), 0.26f);
  b.Add(star, {}, {1, 1, 1}, kGold);
}

void GemLook(MeshBuilder& b) {
  // Far fewer divisions than UnitBall, so the facets stay visible and read as a cut stone; a
  // shallow copy makes the crown and a deeper one the point.
  static const MeshPtr cut = Mesh::Sphere(0.5f, 3, 6);
  b.Add(*cut, {0, 0.05f, 0}, {0.9f, 0.5f, 0.9f}, kCyan);
  b.Add(*cut, {0, -0.2f, 0}, {0.9f, 0.9f, 0.9f}, Shade(kCyan, 0.8f));
}

void CrownLook(MeshBuilder& b) {
  Post(b, {0, -0.2f, 0}, 0.42f, 0.3f, kGold);
  for (int i = 0; i < 5; ++i) {
    float a = 72 * static_cast<float>(i) / kDegrees;
    Vector3 at{0.36f * std::sin(a), 0.1f, -0.36f * std::cos(a)};
    // The turn matches the spike's place on the circle, so its flat face looks outward; the first
    // stands at the front, at -z.
    Box(b, at, {0.16f, 0.34f, 0.16f}, kGold, Quaternion::Euler(0, -72.0f * i, 0));
    Ball(b, {at.x, 0.3f, at.z}, {0.12f, 0.12f, 0.12f}, kGold);
    // 0.36 * 1.18 = 0.425 sets the stone on the band's surface, whose radius is 0.42.
    Ball(b, {at.x * 1.18f, -0.2f, at.z * 1.18f}, {0.1f, 0.1f, 0.06f}, kRed);
  }
}

void HeartLook(MeshBuilder& b) {
  static const Mesh heart = [] {
    std::vector<Vector2> outline;
    for (int i = 0; i < 32; ++i) {
      float t = -2 * Mathf::PI * static_cast<float>(i) / 32;  // counter-clockwise from the notch
      float x = 16 * std::pow(std::sin(t), 3.0f);
      // The 2 added below moves the curve up around the origin: the notch goes from 5 to 0.238
      // after scaling, and the lower tip from -17 to -0.51.
      float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
      outline.push_back({-x * 0.034f, (y + 2) * 0.034f});
    }
    return Prism(outline, 0.26f);
  }();
  b.Add(heart, {}, {1, 1, 1}, kPink);
}

// Two bars with the same lean, set apart to the right and left, and a cross bar joining them make
// the zigzag.
void BoltLook(MeshBuilder& b) {
  Box(b, {0.08f, 0.28f, 0}, {0.2f, 0.5f, 0.22f}, kFlame, Quaternion::Euler(0, 0, -28));
  Box(b, {0, 0, 0}, {0.5f, 0.14f, 0.22f}, kFlame, Quaternion::Euler(0, 0, 12));
  Box(b, {-0.08f, -0.3f, 0}, {0.2f, 0.5f, 0.22f}, kFlame, Quaternion::Euler(0, 0, -28));
}

// Depths rise from tile to frame to letter, 0.16, 0.2 and 0.26, so the frame stands 0.02 and the
// letter 0.05 out of the tile on both faces.
void LetterTile(MeshBuilder& b, char letter) {
  Box(b, {}, {0.96f, 0.96f, 0.16f}, kBlue);
  for (float s : {-1.0f, 1.0f}) {
    Box(b, {0, s * 0.48f, 0}, {1.02f, 0.07f, 0.2f}, kInk);
    Box(b, {s * 0.48f, 0, 0}, {0.07f, 1.02f, 0.2f}, kInk);
  }
  VoxelFont::Lay(b, letter, {}, 0.11f, 0.26f, kWhite);
}

// Looks the key up and builds the mesh if the entry is still null. The key also names the mesh, so
// callers need distinct ones; the three prefixes below see to that. The result is shared: a change
// to it would show wherever that look is used. The map has no lock, so calls must not overlap
// between threads.
MeshPtr Cached(const std::string& key, const std::function<void(MeshBuilder&)>& build) {
  static std::map<std::string, MeshPtr> cache;
  MeshPtr& mesh = cache[key];
  if (!mesh) {
    MeshBuilder b;
    build(b);
    mesh = b.Build(key);
  }
  return mesh;
}
}  // namespace

MeshPtr PickupModels::Look(TypeItems kind) {
  Builder build = BuilderOf(kind);
  if (!build) return nullptr;
  return Cached("PickupLook" + std::to_string(static_cast<int>(kind)),
                [build](MeshBuilder& b) { build(b); });
}

MeshPtr PickupModels::MissionLook(int kind) {
  // The position in this array is the mission kind's number, so its order matters, and a larger
  // kMissionKinds needs a builder for each new slot, as an empty one would be called as a null
  // pointer.
  static constexpr std::array<Builder, kMissionKinds> looks = {StarLook, GemLook, CrownLook,
                                                               HeartLook, BoltLook};
  if (kind < 0 || kind >= kMissionKinds) return nullptr;
  Builder build = looks[static_cast<size_t>(kind)];
  return Cached("MissionLook" + std::to_string(kind), [build](MeshBuilder& b) { build(b); });
}

MeshPtr PickupModels::LetterLook(char letter) {
  // Capitals only: a lower-case letter, digit or sign gets nullptr.
  if (letter < 'A' || letter > 'Z') return nullptr;
  return Cached(std::string("LetterLook") + letter,
                [letter](MeshBuilder& b) { LetterTile(b, letter); });
}

// Colours are stored in the mesh vertices, so this one material serves the looks above without
// textures.
MaterialPtr PickupModels::Paint() {
  return VertexColourMaterial();
}
