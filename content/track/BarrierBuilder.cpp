/*
 * Builds the obstacles of a track segment as game objects: a controller, a visible mesh, colliders
 * and, for trains, lights and a horn. BuildBarriers runs BuildOne for each design; that places the
 * root, fetches the mesh from LookOf and adds the collision boxes through AddColliders. Looks and
 * colliders are made separately from the same shape figures, in the root's frame with the origin
 * at the barrier's centre and on the ground, the runner coming from negative z. A change to an
 * obstacle's size has to keep both in step. Meshes are shared between barriers of the same look.
 */
#include "content/track/BarrierBuilder.h"

#include <cmath>
#include <map>

#include "content/sounds/GameSounds.h"
#include "content/track/BarrierShapes.h"
#include "content/track/BuildHelpers.h"
#include "content/track/MeshBuilder.h"
#include "track/BarrierController.h"
#include "track/BarrierInformation.h"

namespace {
using Kind = BarrierDesign::Kind;

const Color kWhite{0.96f, 0.96f, 0.94f};
const Color kRed{0.88f, 0.16f, 0.14f};
const Color kYellow{1.0f, 0.80f, 0.10f};
const Color kDark{0.12f, 0.12f, 0.16f};
const Color kGlass{0.20f, 0.32f, 0.46f};
const Color kLamp{1.0f, 0.95f, 0.55f};

// A thin plate set into the face of a body on side -1 (left) or +1 (right): its face against the
// body lies inside it.
BoxFaces PlateOnSide(float side) {
  BoxFaces f;
  (side < 0 ? f.right : f.left) = false;
  return f;
}
// A plate on the body's face toward the runner: its face ahead lies inside the body.
constexpr BoxFaces kPlateInFront{.ahead = false};

// Lengthwise stripes of two colours across a panel facing the runner.
void StripedPanel(MeshBuilder& b, Vector3 center, Vector3 size, Color a, Color c, int stripes) {
  // Stripe centres lie half a stripe in from the edge: a 3.2 wide panel with 6 stripes has stripes
  // of 0.53, the first centred at -1.33. Even stripes take the first colour.
  float w = size.x / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i)
    b.Box({center.x - size.x * 0.5f + w * (static_cast<float>(i) + 0.5f), center.y, center.z},
          {w, size.y, size.z}, i % 2 ? c : a);
}

// Sizes are written out here and not taken from ShapeOf, so a change to the hurdle's shape does
// not reach its look.
void HurdleLook(MeshBuilder& b, const TrackStyle&) {
  for (float x : {-1.45f, 1.45f})
    b.Box({x, 0.6f, 0}, {0.22f, 1.2f, 0.22f}, kDark, BoxFaces::Standing());
  StripedPanel(b, {0, 0.85f, 0}, {3.2f, 0.5f, 0.16f}, kRed, kWhite, 6);
  b.Box({0, 0.25f, 0}, {3.0f, 0.08f, 0.5f}, kDark);
}

void BarLook(MeshBuilder& b, const TrackStyle& s) {
  const BarrierShape& shape = ShapeOf(Kind::Bar);
  float h = shape.top - shape.bottom, mid = (shape.top + shape.bottom) * 0.5f;
  for (float x : {-1.75f, 1.75f})
    b.Box({x, shape.top * 0.5f, 0}, {0.3f, shape.top, 0.3f}, kDark, BoxFaces::Standing());
  // A board with a red lower edge: the gap under it is where the runner rolls through.
  for (float y = shape.bottom + 0.5f; y < shape.top; y += 1.2f)
    b.Box({0, y + 0.3f, 0}, {3.2f, 0.6f, 0.3f}, kYellow);
  // The dark board's front lies 0.04 behind that of the yellow boards. These are 0.6 high and
  // repeat every 1.2, so yellow and dark bands alternate up the bar.
  b.Box({0, mid, 0.02f}, {3.16f, h, 0.26f}, kDark);
  b.Box({0, shape.bottom + 0.15f, 0}, {3.3f, 0.3f, 0.36f}, kRed);
  // The modulo keeps the index valid for a palette of one colour, which then gives its first.
  b.Box({0, shape.top - 0.2f, 0}, {3.3f, 0.4f, 0.36f}, s.palette[1 % s.palette.size()]);
}

// The barrier's length is centred on the origin, with the ramp taking the end nearest the runner.
// z0 and z1 are the wagon's own ends, so without a ramp they are simply minus and plus half the
// body.
void TrainLook(MeshBuilder& b, const TrackStyle& s, float body, bool ramp, bool moving, int lane) {
  float total = body + (ramp ? kRampLength : 0);
  float z0 = -total * 0.5f + (ramp ? kRampLength : 0), z1 = total * 0.5f;
  float mid = (z0 + z1) * 0.5f;
  // Moving trains are always red, which sets them apart from parked ones. Parked trains in lanes
  // -1, 0 and 1 take palette colours 0, 1 and 2, if there are that many.
  Color paint = moving ? kRed : s.palette[(lane + 1) % s.palette.size()];
  // The wagon's undersides face the ground (the roof's lies on the body).
  const BoxFaces standing = BoxFaces::Standing();
  b.Box({0, 0.35f, mid}, {2.9f, 0.7f, body}, kDark, standing);
  b.Box({0, 2.5f, mid}, {3.2f, 3.6f, body}, paint, standing);
  b.Box({0, 4.45f, mid}, {3.0f, 0.3f, body}, Shade(paint, 0.7f), standing);
  // Windows along both sides and a screen at the front, so the wagon reads as a train.
  for (float z = z0 + 1.5f; z < z1 - 1.5f; z += 3)
    for (float x : {-1.62f, 1.62f})
      b.Box({x, 3.0f, z + 0.8f}, {0.06f, 1.1f, 1.6f}, kGlass, PlateOnSide(x));
  // The plates reach from 0.05 in front of the wagon to 0.01 inside it. The overlap hides their
  // missing back face and keeps the surfaces from flickering.
  b.Box({0, 3.0f, z0 - 0.02f}, {2.4f, 1.2f, 0.06f}, kGlass, kPlateInFront);
  b.Box({0, 1.6f, z0 - 0.02f}, {3.1f, 0.35f, 0.06f}, moving ? kYellow : kWhite, kPlateInFront);
  if (!ramp) return;
  // The ramp rises from the ground to the roof in front of the wagon.
  float angle = std::atan2(4.6f, kRampLength) * 57.29578f;
  float slope = std::sqrt(4.6f * 4.6f + kRampLength * kRampLength);
  // The negative angle lifts the far end, the one that meets the wagon.
  Quaternion tilt = Quaternion::Euler(-angle, 0, 0);
  static const MeshPtr unit = Mesh::Box();
  // Lowered by half its thickness, so that the slab's upper face, not its middle, runs close to
  // the line from ground to roof.
  b.Add(*unit, {0, 2.3f - 0.15f, -total * 0.5f + kRampLength * 0.5f}, {3.0f, 0.3f, slope},
        Shade(kYellow, 0.9f), tilt);
  for (float x : {-1.3f, 1.3f})
    b.Add(*unit, {x, 2.3f, -total * 0.5f + kRampLength * 0.5f}, {0.2f, 0.1f, slope}, kDark, tilt);
}

void WallLook(MeshBuilder& b, const TrackStyle& s, float length) {
  const BarrierShape& shape = ShapeOf(Kind::WallPanel);
  b.Box({0, shape.top * 0.5f, 0}, {shape.width, shape.top, length}, s.wall, BoxFaces::Standing());
  // Panels 2.6 long repeat every 4 along both sides. The 50 added to z keeps the colour index from
  // going negative for walls up to about 100 long, and the palette needs at least three colours.
  for (float z = -length * 0.5f + 1; z < length * 0.5f - 1; z += 4)
    for (float x : {-1.52f, 1.52f})
      b.Box({x, 3, z + 1.5f}, {0.06f, 3, 2.6f}, s.palette[static_cast<int>(z + 50) % 3],
            PlateOnSide(x));
  b.Box({0, 3, -length * 0.5f - 0.03f}, {shape.width, 0.6f, 0.06f}, kYellow, kPlateInFront);
}

void BlockLook(MeshBuilder& b, const TrackStyle&) {
  const BarrierShape& shape = ShapeOf(Kind::Block);
  b.Box({0, shape.top * 0.5f, 0}, {shape.width, shape.top, shape.length}, {0.42f, 0.44f, 0.48f},
        BoxFaces::Standing());
  // The striped plate is centred half its thickness ahead of the block's front, so it rests
  // against that face without sharing its plane.
  StripedPanel(b, {0, 2.2f, -shape.length * 0.5f - 0.03f}, {shape.width, 0.9f, 0.06f}, kYellow,
               kDark, 8);
  b.Box({0, shape.top + 0.2f, 0}, {0.6f, 0.4f, 0.6f}, kRed);
}

// The style's props decide which heap is built, while the collider stays the same for all of them.
// The coarse ball and cone are made once and reused at different scales. Forest reads palette
// entry 1 and Canyon entry 2, so those styles need that many colours.
void SlowLook(MeshBuilder& b, const TrackStyle& s) {
  static const MeshPtr ball = Mesh::Sphere(0.5f, 4, 6);
  static const MeshPtr cone = Mesh::Cylinder(0.5f, 1, 6);
  switch (s.props) {
    case TrackStyle::Props::City:  // cones and a sandbag row
      for (float x : {-1.1f, 0.0f, 1.1f})
        b.Add(MeshBuilder::Trimmed(cone, BoxFaces::Standing()), {x, 0.45f, 0}, {0.55f, 0.9f, 0.55f},
              kRed);
      b.Box({0, 0.2f, 0.5f}, {3.0f, 0.4f, 0.6f}, {0.72f, 0.62f, 0.42f});
      break;
    case TrackStyle::Props::Forest:  // a bushy log pile
      // The cylinder stands along y, so its height of 3 becomes the log's width across the lane
      // after the quarter turn.
      b.Add(*cone, {0, 0.35f, 0}, {0.7f, 3.0f, 0.7f}, {0.45f, 0.28f, 0.14f},
            Quaternion::Euler(0, 0, 90));
      for (float x : {-1.0f, 0.2f, 1.1f})
        b.Add(*ball, {x, 0.55f, 0.3f}, {1.1f, 0.8f, 1.0f}, s.palette[1]);
      break;
    case TrackStyle::Props::Canyon:  // loose rocks
      for (float x : {-1.0f, 0.1f, 1.0f})
        b.Add(*ball, {x, 0.4f, 0.1f * x}, {1.1f, 0.85f, 1.2f}, s.palette[2]);
      break;
    case TrackStyle::Props::Sky:  // a heavy cloud puff
      for (float x : {-1.0f, 0.0f, 1.0f})
        b.Add(*ball, {x, 0.45f, 0}, {1.3f, 0.9f, 1.3f}, {0.95f, 0.95f, 1.0f});
      break;
  }
}

// Builds a mesh once for each distinct look and keeps it for the life of the process. The key has
// to hold everything the look functions depend on; a new input left out of it would hand one
// barrier the mesh of another. Styles are told apart by name alone, so names have to be unique.
MeshPtr LookOf(const BarrierDesign& d, const TrackStyle& s) {
  static std::map<std::string, MeshPtr> cache;
  std::string key = s.name + "/" + std::to_string(static_cast<int>(d.kind)) + "/" +
                    std::to_string(BodyLength(d)) + (d.ramp ? "r" : "") +
                    (d.speedMove != 0 ? "m" : "") + std::to_string(d.lane);
  // Indexing adds an empty entry for a new key. The reference stays valid in a std::map, so the
  // mesh built below lands in the cache.
  MeshPtr& mesh = cache[key];
  if (mesh) return mesh;
  MeshBuilder b;
  switch (d.kind) {
    case Kind::Hurdle:
      HurdleLook(b, s);
      break;
    case Kind::Bar:
      BarLook(b, s);
      break;
    case Kind::Train:
      TrainLook(b, s, BodyLength(d), d.ramp, d.speedMove != 0, d.lane);
      break;
    case Kind::WallPanel:
      WallLook(b, s, BodyLength(d));
      break;
    case Kind::Block:
      BlockLook(b, s);
      break;
    case Kind::Slow:
      SlowLook(b, s);
      break;
  }
  mesh = b.Build("Barrier-" + key);
  return mesh;
}

// One mesh serves every train: two lamps low on the front and one up high. Its z of 0 is where
// BuildOne puts the lights object.
MeshPtr LightsMesh() {
  static MeshPtr mesh = [] {
    MeshBuilder b;
    for (float x : {-1.0f, 1.0f}) b.Box({x, 1.0f, 0}, {0.6f, 0.5f, 0.1f}, kLamp);
    b.Box({0, 4.2f, 0}, {0.5f, 0.4f, 0.1f}, kLamp);
    return b.Build("TrainLights");
  }();
  return mesh;
}

// The colliders and records of one barrier, in its root's frame (origin at its centre).
void AddColliders(GameObject& root, const BarrierDesign& d) {
  const BarrierShape& shape = ShapeOf(d.kind);
  float body = BodyLength(d), total = TotalLength(d);
  // Pushes the body to the far end, so the length a ramp adds lies on the runner's side. With
  // equal lengths this is 0.
  float bodyZ = total * 0.5f - body * 0.5f;
  float h = shape.top - shape.bottom;
  Vector3 center{0, shape.bottom + h * 0.5f, bodyZ};
  Vector3 size{shape.width, h, body};
  switch (d.kind) {
    case Kind::Hurdle:
      // BarrierBox returns the collider's record, whose fields say how a hit is treated; fields
      // not set here keep their defaults.
      BarrierBox(root, root, "Hurdle", center, size, "ZRV-Barrier")->typeFalling =
          TypeFalling::front;
      break;
    case Kind::Bar:
      BarrierBox(root, root, "Bar", center, size, "ZRV-Barrier")->typeFalling = TypeFalling::back;
      break;
    case Kind::Train: {
      // The body crashes; its roof and the ramp up to it are ground.
      BarrierBox(root, root, "Body", {0, (h - 0.2f) * 0.5f, bodyZ}, {shape.width, h - 0.2f, body},
                 "ZRV-Barrier")
          ->typeFalling = TypeFalling::front;
      BarrierBox(root, root, "Roof", {0, h - 0.1f, bodyZ}, {shape.width, 0.2f, body}, "ZRV-Terrain")
          ->typeBarrier = TypeBarrier::neverFall;
      if (d.ramp) {
        // The same slope as in TrainLook, but from the shape's height h where the look uses 4.6.
        // The two line up only while h is 4.6.
        float angle = std::atan2(h, kRampLength) * 57.29578f;
        float slope = std::sqrt(h * h + kRampLength * kRampLength);
        BarrierBox(root, root, "Ramp", {0, h * 0.5f - 0.15f, -total * 0.5f + kRampLength * 0.5f},
                   {shape.width, 0.3f, slope}, "ZRV-Terrain", Quaternion::Euler(-angle, 0, 0))
            ->typeBarrier = TypeBarrier::neverFall;
      }
      break;
    }
    case Kind::WallPanel: {
      BarrierInformation* r = BarrierBox(root, root, "Panel", center, size, "ZRV-Barrier");
      r->supportSkis = true;
      // The side follows from the lane's sign; a panel in lane 0 counts as neither a left nor a
      // right wall.
      r->isWallLeft = d.lane < 0;
      r->isWallRight = d.lane > 0;
      break;
    }
    case Kind::Block: {
      BarrierInformation* r = BarrierBox(root, root, "Block", center, size, "ZRV-Barrier");
      r->typeBarrier = TypeBarrier::alwaysFall;
      r->typeFalling = TypeFalling::front;
      break;
    }
    case Kind::Slow:
      BarrierBox(root, root, "Heap", center, size, "ZRV-Barrier")->typeBarrier =
          TypeBarrier::slowSpeed;
      break;
  }
}

// Creates the barrier under holder and returns its root, still active. The segment supplies only
// its length and its style.
GameObject* BuildOne(GameObject& holder, const BarrierDesign& d, const SegmentDesign& segment) {
  // Indexed by the value of Kind, so the order has to match that enum; a new kind needs its name
  // here too.
  static const char* names[] = {"Hurdle", "Bar", "Train", "WallPanel", "Block", "Slow"};
  const char* name =
      d.kind == Kind::Train && d.speedMove != 0 ? "MovingTrain" : names[static_cast<int>(d.kind)];
  GameObject* root = Child(holder, name);
  float total = TotalLength(d);
  // d.z is the distance from the segment's near edge to the barrier's near end, while positions
  // count from the segment's centre. With a segment of 60, d.z of 10 and a total of 4, the centre
  // is at -18 and the barrier spans -20 to -16.
  root->transform->localPosition = {static_cast<float>(d.lane) * kLaneSpacing, 0,
                                    -segment.length * 0.5f + d.z + total * 0.5f};
  auto* barrier = root->AddComponent<BarrierController>();
  barrier->lengthBarrier = total;
  barrier->percentShow = d.percentShow;
  barrier->speedMove = d.speedMove;
  barrier->percentPlay = d.percentPlay;
  barrier->farMoreHide = d.kind == Kind::Train ? 5 : 0;
  AddRenderer(*Child(*root, "Look"), LookOf(d, *segment.style), VertexColourMaterial());
  AddColliders(*root, d);
  if (d.kind == Kind::Train) {
    GameObject* lights = Child(*root, "Lights");
    // Puts the lamps on the wagon's front, behind any ramp, and 0.1 ahead so the plates there do
    // not cover them.
    lights->transform->localPosition = {0, 0, -total * 0.5f + (d.ramp ? kRampLength : 0) - 0.1f};
    AddRenderer(*lights, LightsMesh(), VertexColourMaterial());
    barrier->listLights = lights;
    // Without a horn name the field is left as it was. The first lookup may load or synthesise the
    // whole sound set.
    if (!d.horn.empty()) barrier->audioHorn = GameSounds::Get(d.horn);
  }
  return root;
}
}  // namespace

// The substitutes are built first, because barriers refer to them by index. They start inactive,
// and this function only links them; showing one is up to the controller's user.
void BuildBarriers(GameObject& displays, GameObject& insteads, const SegmentDesign& design) {
  std::vector<GameObject*> others;
  for (const BarrierDesign& d : design.insteads) {
    GameObject* other = BuildOne(insteads, d, design);
    other->SetActive(false);
    // Keeps the order of design.insteads, which is what d.other counts in.
    others.push_back(other);
  }
  for (const BarrierDesign& d : design.barriers) {
    GameObject* root = BuildOne(displays, d, design);
    // A negative or too large index means no substitute, and the link stays unset.
    if (d.other >= 0 && d.other < static_cast<int>(others.size()))
      root->GetComponent<BarrierController>()->objectOther = others[d.other];
  }
}
