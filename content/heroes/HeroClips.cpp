#include "content/heroes/HeroClips.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/heroes/HeroFigure.h"

// Clip times are authored in seconds at playback speed 1; the runner plays jumps at 1.75 and
// side moves at 0.75, so their lengths here are longer than they last on screen.

namespace {
// Joint rotations in Euler degrees. For a limb hanging down a positive x swings it backward and
// a negative x forward; for the spine a positive x leans forward. A positive z tips toward -x.
struct Pose {
  float hipsY = 1.02f;
  Vector3 hips, spine, chest, neck, head;
  Vector3 upperArmL, lowerArmL, upperArmR, lowerArmR;
  Vector3 upperLegL, lowerLegL, footL, upperLegR, lowerLegR, footR;
};

Vector3 MirrorAngles(Vector3 e) { return {e.x, -e.y, -e.z}; }

Pose Mirror(const Pose& p) {
  Pose m = p;
  m.hips = MirrorAngles(p.hips);
  m.spine = MirrorAngles(p.spine);
  m.chest = MirrorAngles(p.chest);
  m.neck = MirrorAngles(p.neck);
  m.head = MirrorAngles(p.head);
  m.upperArmL = MirrorAngles(p.upperArmR);
  m.upperArmR = MirrorAngles(p.upperArmL);
  m.lowerArmL = MirrorAngles(p.lowerArmR);
  m.lowerArmR = MirrorAngles(p.lowerArmL);
  m.upperLegL = MirrorAngles(p.upperLegR);
  m.upperLegR = MirrorAngles(p.upperLegL);
  m.lowerLegL = MirrorAngles(p.lowerLegR);
  m.lowerLegR = MirrorAngles(p.lowerLegL);
  m.footL = MirrorAngles(p.footR);
  m.footR = MirrorAngles(p.footL);
  return m;
}

using Keys = std::vector<std::pair<float, Pose>>;
using Variant = std::function<Pose(Pose)>;

AnimationClipPtr MakeClip(const std::string& name, WrapMode wrap, const Keys& keys) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->wrapMode = wrap;
  struct Channel {
    const char* bone;
    Vector3 Pose::*field;
  };
  static const Channel channels[] = {
      {HeroBones::hips, &Pose::hips},           {HeroBones::spine, &Pose::spine},
      {HeroBones::chest, &Pose::chest},         {HeroBones::neck, &Pose::neck},
      {HeroBones::head, &Pose::head},           {HeroBones::upperArmL, &Pose::upperArmL},
      {HeroBones::lowerArmL, &Pose::lowerArmL}, {HeroBones::upperArmR, &Pose::upperArmR},
      {HeroBones::lowerArmR, &Pose::lowerArmR}, {HeroBones::upperLegL, &Pose::upperLegL},
      {HeroBones::lowerLegL, &Pose::lowerLegL}, {HeroBones::footL, &Pose::footL},
      {HeroBones::upperLegR, &Pose::upperLegR}, {HeroBones::lowerLegR, &Pose::lowerLegR},
      {HeroBones::footR, &Pose::footR}};
  for (const Channel& c : channels) {
    std::vector<std::pair<float, Vector3>> rotation;
    for (const auto& [t, pose] : keys) rotation.emplace_back(t, pose.*c.field);
    clip->SetVectorCurve(c.bone, AnimatedProperties::LocalEulerAngles, rotation);
  }
  std::vector<std::pair<float, Vector3>> height;
  for (const auto& [t, pose] : keys) height.emplace_back(t, Vector3{0, pose.hipsY, 0});
  clip->SetVectorCurve(HeroBones::hips, AnimatedProperties::LocalPosition, height);
  return clip;
}

Keys Apply(const Keys& keys, const Variant& variant) {
  Keys out;
  for (const auto& [t, pose] : keys) out.emplace_back(t, variant(pose));
  return out;
}

// ---- the base motions ----

Pose RunContact() {
  Pose p;
  p.hipsY = 0.97f;
  p.spine = {12, 0, 0};
  p.head = {-8, 0, 0};
  p.upperLegL = {-45, 0, 0};
  p.lowerLegL = {15, 0, 0};
  p.footL = {-10, 0, 0};
  p.upperLegR = {30, 0, 0};
  p.lowerLegR = {60, 0, 0};
  p.footR = {20, 0, 0};
  p.upperArmL = {35, 0, -8};
  p.lowerArmL = {-45, 0, 0};
  p.upperArmR = {-40, 0, 8};
  p.lowerArmR = {-75, 0, 0};
  return p;
}

Pose RunPass() {
  Pose p;
  p.hipsY = 1.07f;
  p.spine = {12, 0, 0};
  p.head = {-8, 0, 0};
  p.upperLegL = {5, 0, 0};
  p.lowerLegL = {5, 0, 0};
  p.upperLegR = {-25, 0, 0};
  p.lowerLegR = {100, 0, 0};
  p.footR = {15, 0, 0};
  p.upperArmL = {5, 0, -8};
  p.lowerArmL = {-60, 0, 0};
  p.upperArmR = {-5, 0, 8};
  p.lowerArmR = {-60, 0, 0};
  return p;
}

Keys RunCycle(float length) {
  Pose a = RunContact(), b = RunPass();
  return {{0, a}, {length * 0.25f, b}, {length * 0.5f, Mirror(a)}, {length * 0.75f, Mirror(b)}, {length, a}};
}

Pose Crouch(float depth) {
  Pose p;
  p.hipsY = 1.02f - 0.3f * depth;
  p.spine = {25 * depth, 0, 0};
  p.upperLegL = p.upperLegR = {-45 * depth, 0, 0};
  p.lowerLegL = p.lowerLegR = {90 * depth, 0, 0};
  p.footL = p.footR = {-40 * depth, 0, 0};
  p.upperArmL = {40 * depth, 0, -10};
  p.upperArmR = {40 * depth, 0, 10};
  p.lowerArmL = p.lowerArmR = {-30, 0, 0};
  return p;
}

Pose Tuck() {
  Pose p;
  p.hipsY = 1.12f;
  p.spine = {20, 0, 0};
  p.upperLegL = p.upperLegR = {-80, 0, 0};
  p.lowerLegL = p.lowerLegR = {110, 0, 0};
  p.upperArmL = {-60, 0, -20};
  p.upperArmR = {-60, 0, 20};
  p.lowerArmL = p.lowerArmR = {-50, 0, 0};
  return p;
}

Pose Reach() {
  Pose p;
  p.upperLegL = {-15, 0, 0};
  p.lowerLegL = {15, 0, 0};
  p.upperLegR = {25, 0, 0};
  p.lowerLegR = {40, 0, 0};
  p.upperArmL = {-150, 0, -15};
  p.upperArmR = {-150, 0, 15};
  p.lowerArmL = p.lowerArmR = {-10, 0, 0};
  return p;
}

Pose Landing() {
  Pose p;
  p.upperLegL = p.upperLegR = {-30, 0, 0};
  p.lowerLegL = p.lowerLegR = {35, 0, 0};
  p.upperArmL = {-30, 0, -45};
  p.upperArmR = {-30, 0, 45};
  p.lowerArmL = p.lowerArmR = {-20, 0, 0};
  return p;
}

Keys JumpTuck() { return {{0, Crouch(0.6f)}, {0.3f, Reach()}, {0.9f, Tuck()}, {1.45f, Landing()}, {1.75f, Landing()}}; }

Keys JumpSplit() {
  Pose split;
  split.hipsY = 1.1f;
  split.upperLegL = {-75, 0, 0};
  split.lowerLegL = {5, 0, 0};
  split.upperLegR = {60, 0, 0};
  split.lowerLegR = {20, 0, 0};
  split.upperArmL = {-10, 0, -95};
  split.upperArmR = {-10, 0, 95};
  return {{0, Crouch(0.6f)}, {0.3f, Reach()}, {0.9f, split}, {1.45f, Landing()}, {1.75f, Landing()}};
}

// Power shoes: the legs keep running in the air.
Keys AirRun() {
  Keys k = RunCycle(0.6f);
  for (auto& [t, p] : k) p.hipsY += 0.05f;
  return k;
}

Keys RollTuck() {
  Pose low = Tuck();
  low.hipsY = 0.62f;
  low.spine = {55, 0, 0};
  low.head = {20, 0, 0};
  low.upperLegL = low.upperLegR = {-105, 0, 0};
  low.lowerLegL = low.lowerLegR = {135, 0, 0};
  return {{0, Crouch(0.8f)}, {0.15f, low}, {0.65f, low}, {0.8f, Crouch(0.5f)}};
}

Keys RollSomersault() {
  Keys k = RollTuck();
  k[1].second.hips = {90, 0, 0};
  k[2].second.hips = {360, 0, 0};
  k[3].second.hips = {360, 0, 0};
  return k;
}

Keys SideHop(bool left, float length) {
  float lean = left ? 18.0f : -18.0f;
  Pose start = RunContact();
  Pose hop = RunPass();
  hop.hipsY = 1.12f;
  hop.spine.z = lean;
  hop.head.z = -lean * 0.5f;
  hop.upperArmL.z = -35;
  hop.upperArmR.z = 35;
  Pose settle = Mirror(RunContact());
  settle.spine.z = lean * 0.3f;
  return {{0, start}, {length * 0.45f, hop}, {length, settle}};
}

Keys FallDangle() {
  Pose p;
  p.spine = {-5, 0, 0};
  p.upperArmL = {-25, 0, -110};
  p.upperArmR = {-25, 0, 110};
  p.lowerArmL = p.lowerArmR = {-30, 0, 0};
  p.upperLegL = {-25, 0, 0};
  p.lowerLegL = {45, 0, 0};
  p.upperLegR = {10, 0, 0};
  p.lowerLegR = {70, 0, 0};
  return {{0, Tuck()}, {0.35f, p}, {0.5f, p}};
}

Keys DieTipping(float hipsPitch, float hipsTurn) {
  Pose hit;
  hit.upperArmL = {-120, 0, -30};
  hit.upperArmR = {-120, 0, 30};
  Pose down;
  down.hipsY = 0.35f;
  down.hips = {hipsPitch, hipsTurn, 0};
  down.upperArmL = {-160, 0, -40};
  down.upperArmR = {-160, 0, 40};
  down.upperLegL = {-20, 0, 0};
  down.lowerLegL = {30, 0, 0};
  down.lowerLegR = {60, 0, 0};
  return {{0, RunContact()}, {0.15f, hit}, {0.6f, down}, {1.0f, down}};
}

Keys Surrender() {
  Pose up;
  up.upperArmL = {-10, 0, -165};
  up.upperArmR = {-10, 0, 165};
  up.lowerArmL = {0, 0, -20};
  up.lowerArmR = {0, 0, 20};
  up.head = {20, 0, 0};
  return {{0, RunContact()}, {0.3f, up}, {1.0f, up}};
}

// ---- equipment variants ----

Pose WithMagnet(Pose p) {
  p.upperArmR = {-85, 0, 5};
  p.lowerArmR = {-5, 0, 0};
  return p;
}

Pose OnBoard(Pose p) {
  p.hipsY = std::min(p.hipsY, 1.02f) - 0.1f;
  p.spine.x = 18;
  p.upperLegL = {-28, 0, -12};
  p.lowerLegL = {50, 0, 0};
  p.upperLegR = {-28, 0, 12};
  p.lowerLegR = {50, 0, 0};
  p.footL = p.footR = {-20, 0, 0};
  p.upperArmL = {-10, 0, -55};
  p.upperArmR = {-10, 0, 55};
  p.lowerArmL = p.lowerArmR = {-20, 0, 0};
  return p;
}

Pose OnRocket(Pose p) {
  p.spine = {30, 0, p.spine.z};
  p.upperLegL = p.upperLegR = {25, 0, 0};
  p.lowerLegL = p.lowerLegR = {35, 0, 0};
  p.upperArmL = {55, 0, -15};
  p.upperArmR = {55, 0, 15};
  p.lowerArmL = p.lowerArmR = {-10, 0, 0};
  return p;
}

Pose OnCable(Pose p) {
  p.upperArmR = {-10, 0, 170};
  p.lowerArmR = {0, 0, 5};
  p.upperArmL = {-20, 0, -40};
  p.upperLegL = {-20, 0, 0};
  p.upperLegR = {15, 0, 0};
  p.lowerLegL = {30, 0, 0};
  p.lowerLegR = {50, 0, 0};
  return p;
}

Variant Both(Variant a, Variant b) {
  return [a, b](Pose p) { return b(a(p)); };
}

Keys BoardSway(float length) {
  Pose a = OnBoard(Pose{}), b = OnBoard(Pose{});
  a.hips.z = 6;
  b.hips.z = -6;
  b.hipsY -= 0.05f;
  return {{0, a}, {length * 0.5f, b}, {length, a}};
}

Keys Hover(const Variant& look, float length) {
  Pose a = look(Pose{}), b = look(Pose{});
  b.hipsY += 0.06f;
  b.lowerLegL.x += 12;
  b.lowerLegR.x -= 8;
  return {{0, a}, {length * 0.5f, b}, {length, a}};
}

Keys WallRide(bool left, const Variant& look) {
  Pose tilt = look(OnBoard(Pose{}));
  tilt.hips.z = left ? -35.0f : 35.0f;
  tilt.hipsY += 0.3f;
  Pose start = look(OnBoard(Pose{}));
  return {{0, start}, {0.25f, tilt}, {0.6f, tilt}, {0.8f, start}};
}

Keys Breathe() {
  Pose a, b;
  a.upperArmL = {0, 0, -6};
  a.upperArmR = {0, 0, 6};
  b = a;
  b.chest = {-3, 0, 0};
  b.hipsY = 1.01f;
  return {{0, a}, {1.0f, b}, {2.0f, a}};
}

Keys Wave() {
  Pose up;
  up.upperArmR = {0, 0, 150};
  up.lowerArmR = {0, 0, 30};
  Pose side = up;
  side.lowerArmR = {0, 0, -20};
  return {{0, Pose{}}, {0.3f, up}, {0.55f, side}, {0.8f, up}, {1.05f, side}, {1.4f, Pose{}}};
}

Keys OhNo() {
  Pose hands;
  hands.upperArmL = {-150, 0, -25};
  hands.upperArmR = {-150, 0, 25};
  hands.lowerArmL = {-120, 0, 0};
  hands.lowerArmR = {-120, 0, 0};
  hands.head = {18, 0, 0};
  hands.spine = {8, 0, 0};
  return {{0, Pose{}}, {0.3f, hands}, {1.0f, hands}, {1.3f, Pose{}}};
}

Keys LookAside(bool left) {
  Pose look = RunContact();
  look.head = {-5, left ? -60.0f : 60.0f, 0};
  look.chest = {0, left ? -20.0f : 20.0f, 0};
  return {{0, RunContact()}, {0.2f, look}, {0.5f, look}, {0.7f, RunContact()}};
}

Keys CallBoard() {
  Pose hop = Reach();
  hop.hipsY = 1.3f;
  return {{0, Crouch(0.5f)}, {0.3f, hop}, {0.6f, OnBoard(Pose{})}};
}

Keys BalloonUp() {
  Pose hold;
  hold.upperArmL = {-10, 0, -170};
  hold.upperArmR = {-10, 0, 170};
  hold.upperLegL = {-20, 0, 0};
  hold.lowerLegL = {30, 0, 0};
  return {{0, RunContact()}, {0.6f, hold}};
}

Keys BalloonDown() {
  Keys k = BalloonUp();
  return {{0, k.back().second}, {0.4f, Landing()}, {0.6f, Pose{}}};
}

AnimationClipPtr Once(const std::string& name, const Keys& keys) { return MakeClip(name, WrapMode::Once, keys); }
AnimationClipPtr Loop(const std::string& name, const Keys& keys) { return MakeClip(name, WrapMode::Loop, keys); }

HeroClipSet Build() {
  const Variant plain = [](Pose p) { return p; };
  const Variant magnet = WithMagnet;
  const Variant board = OnBoard;
  const Variant boardMagnet = Both(board, magnet);
  const Variant rocket = OnRocket;
  const Variant rocketMagnet = Both(rocket, magnet);
  const Variant cable = OnCable;
  const Variant cableMagnet = Both(cable, [](Pose p) {
    p.upperArmL = {-85, 0, -5};
    return p;
  });

  HeroClipSet s;
  s.runNormal = Loop("RunNormal", RunCycle(0.8f));
  s.runMagnet = Loop("RunMagnet", Apply(RunCycle(0.8f), magnet));
  s.runSkis = Loop("RunSkis", BoardSway(1.2f));
  s.runSkisMagnet = Loop("RunSkisMagnet", Apply(BoardSway(1.2f), magnet));
  s.runRocket = Loop("RunRocket", Hover(rocket, 1.0f));
  s.runRocketMagnet = Loop("RunRocketMagnet", Hover(rocketMagnet, 1.0f));
  s.runCable = Loop("RunCable", Hover(cable, 1.2f));
  s.runCableMagnet = Loop("RunCableMagnet", Hover(cableMagnet, 1.2f));
  s.runJumper = Once("RunJumper", JumpSplit());
  s.runBonus = Once("RunBonus", Apply(JumpTuck(), [](Pose p) {
                      p.upperArmL = {-10, 0, -160};
                      p.upperArmR = {-10, 0, 160};
                      return p;
                    }));

  s.jumpNormal = {Once("JumpNormal", JumpTuck()), Once("JumpNormalSplit", JumpSplit())};
  s.jumpMagnet = {Once("JumpMagnet", Apply(JumpTuck(), magnet))};
  s.jumpSkis = {Once("JumpSkis", Apply(JumpTuck(), board))};
  s.jumpSkisMagnet = {Once("JumpSkisMagnet", Apply(JumpTuck(), boardMagnet))};
  s.jumpPower = {Loop("JumpPower", AirRun())};
  s.jumpMagnetPower = {Loop("JumpMagnetPower", Apply(AirRun(), magnet))};
  s.jumpSkisPower = {Once("JumpSkisPower", Apply(JumpSplit(), board))};
  s.jumpSkisMagnetPower = {Once("JumpSkisMagnetPower", Apply(JumpSplit(), boardMagnet))};

  s.downNormal = {Once("DownNormal", RollTuck()), Once("DownNormalRoll", RollSomersault())};
  s.downMagnet = {Once("DownMagnet", Apply(RollTuck(), magnet))};
  s.downSkis = {Once("DownSkis", Apply(RollTuck(), [](Pose p) {
                  p.upperArmL.z = -55;
                  p.upperArmR.z = 55;
                  return p;
                }))};
  s.downSkisMagnet = {Once("DownSkisMagnet", Apply(RollTuck(), magnet))};

  auto side = [&](const std::string& name, bool left, const Variant& look) {
    return Once(name, Apply(SideHop(left, 0.35f), look));
  };
  s.leftNormal = side("LeftNormal", true, plain);
  s.rightNormal = side("RightNormal", false, plain);
  s.leftMagnet = side("LeftMagnet", true, magnet);
  s.rightMagnet = side("RightMagnet", false, magnet);
  s.leftSkis = side("LeftSkis", true, board);
  s.rightSkis = side("RightSkis", false, board);
  s.leftSkisMagnet = side("LeftSkisMagnet", true, boardMagnet);
  s.rightSkisMagnet = side("RightSkisMagnet", false, boardMagnet);
  s.leftRocket = side("LeftRocket", true, rocket);
  s.rightRocket = side("RightRocket", false, rocket);
  s.leftRocketMagnet = side("LeftRocketMagnet", true, rocketMagnet);
  s.rightRocketMagnet = side("RightRocketMagnet", false, rocketMagnet);
  s.leftCable = {side("LeftCable", true, cable)};
  s.rightCable = {side("RightCable", false, cable)};
  s.leftCableMagnet = {side("LeftCableMagnet", true, cableMagnet)};
  s.rightCableMagnet = {side("RightCableMagnet", false, cableMagnet)};
  s.leftSkisWall = Once("LeftSkisWall", WallRide(true, plain));
  s.rightSkisWall = Once("RightSkisWall", WallRide(false, plain));
  s.leftSkisWallMagnet = Once("LeftSkisWallMagnet", WallRide(true, magnet));
  s.rightSkisWallMagnet = Once("RightSkisWallMagnet", WallRide(false, magnet));

  s.fallNormal = Once("FallNormal", FallDangle());
  s.fallMagnet = Once("FallMagnet", Apply(FallDangle(), magnet));
  s.fallSkis = Once("FallSkis", Apply(FallDangle(), board));
  s.fallSkisMagnet = Once("FallSkisMagnet", Apply(FallDangle(), boardMagnet));
  s.fallRocket = Once("FallRocket", Apply(FallDangle(), rocket));
  s.fallJumper = Once("FallJumper", FallDangle());
  s.fallCable = Once("FallCable", Apply(FallDangle(), cable));

  s.dieFront = Once("DieFront", DieTipping(-80, 0));
  s.dieBack = Once("DieBack", DieTipping(80, 0));
  s.dieBackScene = Once("DieBackScene", DieTipping(-75, 180));
  s.dieCatch = Once("DieCatch", Surrender());

  s.moveUp = Once("BalloonUp", BalloonUp());
  s.moveDown = Once("BalloonDown", BalloonDown());
  s.driver = Loop("BalloonDriver", Hover([](Pose) { return BalloonUp().back().second; }, 1.4f));

  s.idleMenu = Loop("IdleMenu", Breathe());
  s.actionMenu = Once("ActionMenu", Wave());
  s.ohNoMenu = Once("OhNoMenu", OhNo());
  s.sideLeft = Once("SeeSideLeft", LookAside(true));
  s.sideRight = Once("SeeSideRight", LookAside(false));
  s.callSkis = Once("CallSkis", CallBoard());
  return s;
}
}  // namespace

const HeroClipSet& HeroClips() {
  static const HeroClipSet clips = Build();
  return clips;
}
