#include "content/pursuer/PursuerClips.h"

#include "content/heroes/HeroMotions.h"

// The pursuer plays its clips at 0.75 (its numEditSpeed), where the runner plays its own faster;
// the chase clips are authored shorter so that the two keep step on screen.

namespace {
HeroKeys Faster(const HeroKeys& keys, float factor) {
  HeroKeys out;
  for (const auto& [t, pose] : keys) out.emplace_back(t / factor, pose);
  return out;
}

// Running after someone: one arm reaches forward, the other pumps.
HeroPose Reaching(HeroPose p) {
  p.upperArmR = {-95, 0, 12};
  p.lowerArmR = {-15, 0, 0};
  return p;
}

HeroPose HandsOnHips() {
  HeroPose p;
  p.upperArmL = {5, 0, -40};
  p.lowerArmL = {-25, 0, 85};
  p.upperArmR = {5, 0, 40};
  p.lowerArmR = {-25, 0, -85};
  return p;
}

// Out of breath beside the runner who crashed: bent over, hands on the knees, then up.
HeroKeys Stunned() {
  HeroPose bent;
  bent.hipsY = 0.94f;
  bent.spine = {40, 0, 0};
  bent.head = {-25, 0, 0};
  bent.upperLegL = bent.upperLegR = {-25, 0, 0};
  bent.lowerLegL = bent.lowerLegR = {30, 0, 0};
  bent.upperArmL = {-45, 0, -8};
  bent.upperArmR = {-45, 0, 8};
  bent.lowerArmL = bent.lowerArmR = {-10, 0, 0};
  HeroPose up = HandsOnHips();
  up.head = {-10, 20, 0};
  return {{0, HeroMotions::RunContact()}, {0.35f, bent}, {1.4f, bent}, {1.9f, up}, {2.4f, up}};
}

// The catch: a lunge with both arms, then a hand held up over the runner.
HeroKeys Grab() {
  HeroPose lunge;
  lunge.hipsY = 0.9f;
  lunge.spine = {30, 0, 0};
  lunge.upperLegL = {-55, 0, 0};
  lunge.lowerLegL = {35, 0, 0};
  lunge.upperLegR = {35, 0, 0};
  lunge.lowerLegR = {30, 0, 0};
  lunge.upperArmL = {-95, 0, -8};
  lunge.upperArmR = {-95, 0, 8};
  lunge.lowerArmL = lunge.lowerArmR = {-10, 0, 0};
  HeroPose gotcha = lunge;
  gotcha.hipsY = 0.98f;
  gotcha.spine = {10, 0, 0};
  gotcha.upperArmR = {-10, 0, 165};
  gotcha.lowerArmR = {0, 0, 15};
  gotcha.upperArmL = {-70, 0, -8};
  return {
      {0, HeroMotions::RunContact()}, {0.3f, lunge}, {0.7f, lunge}, {1.0f, gotcha}, {1.6f, gotcha}};
}

// Waiting by the car: hands on the hips, looking one way and the other.
HeroKeys Waiting() {
  HeroPose rest = HandsOnHips();
  HeroPose left = rest, right = rest;
  left.head = {0, 30, 0};
  left.chest = {-3, 5, 0};
  right.head = {0, -30, 0};
  right.chest = {-3, -5, 0};
  return {{0, rest},     {0.8f, left},  {1.6f, left}, {2.2f, rest},
          {3.0f, right}, {3.8f, right}, {4.4f, rest}};
}

PursuerClips Build() {
  PursuerClips c;
  c.run = MakeHeroClip("PoliceRun", WrapMode::Loop, Apply(HeroMotions::RunCycle(0.6f), Reaching));
  c.jump = MakeHeroClip("PoliceJump", WrapMode::Once,
                        Faster(Apply(HeroMotions::JumpTuck(), Reaching), 2.3f));
  c.fall = MakeHeroClip("PoliceFall", WrapMode::Once, HeroMotions::FallDangle());
  c.stun = MakeHeroClip("PoliceStun", WrapMode::Once, Stunned());
  c.attack = MakeHeroClip("PoliceAttack", WrapMode::Once, Grab());
  c.idleStart = MakeHeroClip("PoliceIdleStart", WrapMode::Loop, Waiting());
  return c;
}
}  // namespace

const PursuerClips& ThePursuerClips() {
  static const PursuerClips clips = Build();
  return clips;
}
