/*
 * Holds the hero's motions as key poses in code. Small functions make single poses, others string
 * them into timed keys, and the equipment variants rewrite a finished pose. A pose starts from the
 * HeroPose defaults and sets just the joints that differ. Angles are in degrees: negative x swings
 * an upper arm or leg forward, positive x bends a knee, and arms spread with negative z on the
 * left and positive z on the right.
 */
#include "content/heroes/HeroMotions.h"

#include <algorithm>

#include "content/heroes/ItemModels.h"

// The stride at its widest, left leg ahead. The arms swing against the legs: left arm back at 35,
// right arm forward at -40.
HeroPose HeroMotions::RunContact() {
  HeroPose p;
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

HeroPose HeroMotions::RunPass() {
  HeroPose p;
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

// Only half a stride is authored; the other half is its mirror image. For a length of 0.8 the keys
// fall at 0, 0.2, 0.4, 0.6 and 0.8, and the last repeats the first so the cycle can loop.
HeroKeys HeroMotions::RunCycle(float length) {
  HeroPose a = RunContact(), b = RunPass();
  return {{0, a},
          {length * 0.25f, b},
          {length * 0.5f, Mirror(a)},
          {length * 0.75f, Mirror(b)},
          {length, a}};
}

// Depth scales the bend of the legs and spine: 0.6 gives hips at 0.84, thighs at -27 and knees at
// 54. Thigh, knee and foot angles add up to 5 degrees times the depth, so the feet stay almost
// level; keep that balance when changing one of them.
HeroPose HeroMotions::Crouch(float depth) {
  HeroPose p;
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

// Shared by the tuck jump, the roll and the start of the fall, so a change here shows in all
// three.
HeroPose HeroMotions::Tuck() {
  HeroPose p;
  p.hipsY = 1.12f;
  p.spine = {20, 0, 0};
  p.upperLegL = p.upperLegR = {-80, 0, 0};
  p.lowerLegL = p.lowerLegR = {110, 0, 0};
  p.upperArmL = {-60, 0, -20};
  p.upperArmR = {-60, 0, 20};
  p.lowerArmL = p.lowerArmR = {-50, 0, 0};
  return p;
}

HeroPose HeroMotions::Reach() {
  HeroPose p;
  p.upperLegL = {-15, 0, 0};
  p.lowerLegL = {15, 0, 0};
  p.upperLegR = {25, 0, 0};
  p.lowerLegR = {40, 0, 0};
  p.upperArmL = {-150, 0, -15};
  p.upperArmR = {-150, 0, 15};
  p.lowerArmL = p.lowerArmR = {-10, 0, 0};
  return p;
}

HeroPose HeroMotions::Landing() {
  HeroPose p;
  p.upperLegL = p.upperLegR = {-30, 0, 0};
  p.lowerLegL = p.lowerLegR = {35, 0, 0};
  p.upperArmL = {-30, 0, -45};
  p.upperArmR = {-30, 0, 45};
  p.lowerArmL = p.lowerArmR = {-20, 0, 0};
  return p;
}

// The landing pose is keyed twice so that it is held for the last 0.3 s instead of being reached
// just at the end.
HeroKeys HeroMotions::JumpTuck() {
  return {
      {0, Crouch(0.6f)}, {0.3f, Reach()}, {0.9f, Tuck()}, {1.45f, Landing()}, {1.75f, Landing()}};
}

HeroKeys HeroMotions::JumpSplit() {
  HeroPose split;
  split.hipsY = 1.1f;
  split.upperLegL = {-75, 0, 0};
  split.lowerLegL = {5, 0, 0};
  split.upperLegR = {60, 0, 0};
  split.lowerLegR = {20, 0, 0};
  split.upperArmL = {-10, 0, -95};
  split.upperArmR = {-10, 0, 95};
  return {
      {0, Crouch(0.6f)}, {0.3f, Reach()}, {0.9f, split}, {1.45f, Landing()}, {1.75f, Landing()}};
}

// Power shoes: the legs keep running in the air.
HeroKeys HeroMotions::AirRun() {
  // Faster than the 0.8 s ground run. The loop below edits the keys in place and lifts them all by
  // the same amount, so the first and last still match.
  HeroKeys k = RunCycle(0.6f);
  for (auto& [t, p] : k) p.hipsY += 0.05f;
  return k;
}

HeroKeys HeroMotions::RollTuck() {
  HeroPose low = Tuck();
  low.hipsY = 0.62f;
  low.spine = {55, 0, 0};
  low.head = {20, 0, 0};
  low.upperLegL = low.upperLegR = {-105, 0, 0};
  low.lowerLegL = low.lowerLegR = {135, 0, 0};
  return {{0, Crouch(0.8f)}, {0.15f, low}, {0.65f, low}, {0.8f, Crouch(0.5f)}};
}

// Adds a full turn of the hips to the roll. It relies on RollTuck having four keys: 90 degrees at
// 0.15 s, 360 at 0.65 s. The last key stays at 360, because 0 would spin the body back a whole
// turn in the final 0.15 s.
HeroKeys HeroMotions::RollSomersault() {
  HeroKeys k = RollTuck();
  k[1].second.hips = {90, 0, 0};
  k[2].second.hips = {360, 0, 0};
  k[3].second.hips = {360, 0, 0};
  return k;
}

// One running step with a lean: it starts on one foot and settles on the mirrored contact pose.
// For a left hop the spine leans 18 degrees, the head tilts back by 9 to stay more upright, and
// 5.4 degrees of lean remain at the end.
HeroKeys HeroMotions::SideHop(bool left, float length) {
  float lean = left ? 18.0f : -18.0f;
  HeroPose start = RunContact();
  HeroPose hop = RunPass();
  hop.hipsY = 1.12f;
  hop.spine.z = lean;
  hop.head.z = -lean * 0.5f;
  hop.upperArmL.z = -35;
  hop.upperArmR.z = 35;
  HeroPose settle = Mirror(RunContact());
  settle.spine.z = lean * 0.3f;
  return {{0, start}, {length * 0.45f, hop}, {length, settle}};
}

// Starts from the tuck, the middle pose of the tuck jump, and holds the dangling pose from 0.35 s
// on.
HeroKeys HeroMotions::FallDangle() {
  HeroPose p;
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

// The hit takes 0.15 s, then the body drops until the hips are at 0.35 and lies still from 0.6 s.
// Pitch and turn are both reached during the drop, so a turn of 180 happens while falling.
HeroKeys HeroMotions::DieTipping(float hipsPitch, float hipsTurn) {
  HeroPose hit;
  hit.upperArmL = {-120, 0, -30};
  hit.upperArmR = {-120, 0, 30};
  HeroPose down;
  down.hipsY = 0.35f;
  down.hips = {hipsPitch, hipsTurn, 0};
  down.upperArmL = {-160, 0, -40};
  down.upperArmR = {-160, 0, 40};
  down.upperLegL = {-20, 0, 0};
  down.lowerLegL = {30, 0, 0};
  down.lowerLegR = {60, 0, 0};
  return {{0, RunContact()}, {0.15f, hit}, {0.6f, down}, {1.0f, down}};
}

HeroKeys HeroMotions::Surrender() {
  HeroPose up;
  up.upperArmL = {-10, 0, -165};
  up.upperArmR = {-10, 0, 165};
  up.lowerArmL = {0, 0, -20};
  up.lowerArmR = {0, 0, 20};
  up.head = {20, 0, 0};
  return {{0, RunContact()}, {0.3f, up}, {1.0f, up}};
}

// ---- equipment variants ----

HeroPose HeroMotions::WithMagnet(HeroPose p) {
  // Touches just the right arm, so it can be laid over any other variant, provided it is applied
  // last.
  p.upperArmR = {-85, 0, 5};
  p.lowerArmR = {-5, 0, 0};
  return p;
}

// The cap stops a jump pose from lifting the rider off the board: a tuck at 1.12 is lowered to
// 1.02, while a crouch at 0.84 keeps its dip.
HeroPose HeroMotions::OnBoard(HeroPose p) {
  // Bent knees put the feet on the ground; the board floats, so the rider stands that much higher.
  p.hipsY = std::min(p.hipsY, 1.02f) + ItemModels::kHoverHeight;
  // Sets x alone, so the sideways lean from SideHop survives.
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

HeroPose HeroMotions::OnRocket(HeroPose p) {
  // The z of the incoming spine is passed on, or side moves on the rocket would lose their lean.
  p.spine = {30, 0, p.spine.z};
  p.upperLegL = p.upperLegR = {25, 0, 0};
  p.lowerLegL = p.lowerLegR = {35, 0, 0};
  p.upperArmL = {55, 0, -15};
  p.upperArmR = {55, 0, 15};
  p.lowerArmL = p.lowerArmR = {-10, 0, 0};
  return p;
}

// Sets a fixed hips height, discarding the motion's own rise and fall. Hover adds its bob after
// the variant for this reason.
HeroPose HeroMotions::OnCable(HeroPose p) {
  // Standing on the hoverbike's deck, both hands on the bar, knees a little bent.
  p.hipsY = 0.98f;
  p.spine = {12, 0, p.spine.z};
  p.upperArmL = {-62, 0, -8};
  p.upperArmR = {-62, 0, 8};
  p.lowerArmL = p.lowerArmR = {-18, 0, 0};
  p.upperLegL = {-18, 0, -4};
  p.upperLegR = {-8, 0, 4};
  p.lowerLegL = {26, 0, 0};
  p.lowerLegR = {14, 0, 0};
  p.footL = {-8, 0, 0};
  p.footR = {-6, 0, 0};
  return p;
}

// Runs a first, then b on its result, so b decides wherever both set the same joint. The variants
// are captured by copy, so the result may outlive the arguments.
HeroVariant HeroMotions::Both(HeroVariant a, HeroVariant b) {
  return [a, b](HeroPose p) { return b(a(p)); };
}

// Rolls from 6 degrees on one side to 6 on the other and back, with the hips 0.05 lower on the
// second side.
HeroKeys HeroMotions::BoardSway(float length) {
  HeroPose a = OnBoard(HeroPose{}), b = OnBoard(HeroPose{});
  a.hips.z = 6;
  b.hips.z = -6;
  b.hipsY -= 0.05f;
  return {{0, a}, {length * 0.5f, b}, {length, a}};
}

HeroKeys HeroMotions::Hover(const HeroVariant& look, float length) {
  HeroPose a = look(HeroPose{}), b = look(HeroPose{});
  b.hipsY += 0.06f;
  b.lowerLegL.x += 12;
  b.lowerLegR.x -= 8;
  return {{0, a}, {length * 0.5f, b}, {length, a}};
}

// Roll and height are set after the look, so no look can undo them. The tilt is held from 0.25 to
// 0.6 s, and the clip ends in the stance it started from.
HeroKeys HeroMotions::WallRide(bool left, const HeroVariant& look) {
  HeroPose tilt = look(OnBoard(HeroPose{}));
  tilt.hips.z = left ? -35.0f : 35.0f;
  tilt.hipsY += 0.3f;
  HeroPose start = look(OnBoard(HeroPose{}));
  return {{0, start}, {0.25f, tilt}, {0.6f, tilt}, {0.8f, start}};
}

HeroKeys HeroMotions::Breathe() {
  HeroPose a, b;
  a.upperArmL = {0, 0, -6};
  a.upperArmR = {0, 0, 6};
  // Copied after the arms are set, so they keep still and just the chest and hips move.
  b = a;
  b.chest = {-3, 0, 0};
  b.hipsY = 1.01f;
  return {{0, a}, {1.0f, b}, {2.0f, a}};
}

HeroKeys HeroMotions::Wave() {
  HeroPose up;
  up.upperArmR = {0, 0, 150};
  up.lowerArmR = {0, 0, 30};
  HeroPose side = up;
  side.lowerArmR = {0, 0, -20};
  return {{0, HeroPose{}}, {0.3f, up},    {0.55f, side},
          {0.8f, up},      {1.05f, side}, {1.4f, HeroPose{}}};
}

HeroKeys HeroMotions::OhNo() {
  HeroPose hands;
  hands.upperArmL = {-150, 0, -25};
  hands.upperArmR = {-150, 0, 25};
  hands.lowerArmL = {-120, 0, 0};
  hands.lowerArmR = {-120, 0, 0};
  hands.head = {18, 0, 0};
  hands.spine = {8, 0, 0};
  return {{0, HeroPose{}}, {0.3f, hands}, {1.0f, hands}, {1.3f, HeroPose{}}};
}

// Chest and head turn the same way and add up, 20 + 60 = 80 degrees, while the legs keep the
// contact pose.
HeroKeys HeroMotions::LookAside(bool left) {
  HeroPose look = RunContact();
  look.head = {-5, left ? -60.0f : 60.0f, 0};
  look.chest = {0, left ? -20.0f : 20.0f, 0};
  return {{0, RunContact()}, {0.2f, look}, {0.5f, look}, {0.7f, RunContact()}};
}

HeroKeys HeroMotions::CallBoard() {
  HeroPose hop = Reach();
  hop.hipsY = 1.3f;
  return {{0, Crouch(0.5f)}, {0.3f, hop}, {0.6f, OnBoard(HeroPose{})}};
}

// The hold must stay the last key: BalloonDown and the balloon driver clip both read it from the
// back of the list.
HeroKeys HeroMotions::BalloonUp() {
  HeroPose hold;
  hold.upperArmL = {-10, 0, -170};
  hold.upperArmR = {-10, 0, 170};
  hold.upperLegL = {-20, 0, 0};
  hold.lowerLegL = {30, 0, 0};
  return {{0, RunContact()}, {0.6f, hold}};
}

// Begins on the pose where BalloonUp ends, so the two clips join without a jump.
HeroKeys HeroMotions::BalloonDown() {
  HeroKeys k = BalloonUp();
  return {{0, k.back().second}, {0.4f, Landing()}, {0.6f, HeroPose{}}};
}
