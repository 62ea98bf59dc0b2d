/*
 * Fills the runner's clip slots by combining two things: a motion, which is a list of timed poses,
 * and a variant, which rewrites a pose for the gear in use. Each combination is wrapped as a named
 * clip that plays once or loops, and the finished set is kept in a function-local static. The
 * variants take and return poses by value, so one motion can feed many clips without being
 * changed.
 */
#include "content/heroes/HeroClips.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/heroes/HeroMotions.h"

// Clip times are authored in seconds at playback speed 1; the runner plays jumps at 1.75 and
// side moves at 0.75, so their lengths here are longer than they last on screen.

namespace {
AnimationClipPtr Once(const std::string& name, const HeroKeys& keys) {
  return MakeHeroClip(name, WrapMode::Once, keys);
}
// A looped motion must end on the pose it starts with, or the figure snaps at the wrap. The
// motions looped in Build all repeat their first pose as their last key.
AnimationClipPtr Loop(const std::string& name, const HeroKeys& keys) {
  return MakeHeroClip(name, WrapMode::Loop, keys);
}

HeroClipSlots Build() {
  const HeroVariant plain = [](HeroPose p) { return p; };
  const HeroVariant magnet = HeroMotions::WithMagnet;
  const HeroVariant board = HeroMotions::OnBoard;
  // The order matters, as both variants write the right arm and the later one wins. With the
  // magnet last the arm points ahead at -85; the other way round the board's spread arm would
  // replace it.
  const HeroVariant boardMagnet = HeroMotions::Both(board, magnet);
  const HeroVariant rocket = HeroMotions::OnRocket;
  const HeroVariant rocketMagnet = HeroMotions::Both(rocket, magnet);
  const HeroVariant cable = HeroMotions::OnCable;
  const HeroVariant cableMagnet = HeroMotions::Both(cable, magnet);

  HeroClipSlots s;
  s.aniRunNormal = Loop("RunNormal", HeroMotions::RunCycle(0.8f));
  s.aniRunMagnet = Loop("RunMagnet", Apply(HeroMotions::RunCycle(0.8f), magnet));
  // BoardSway is already built from board poses, so no board variant is applied here, and the
  // magnet version below adds just the arm.
  s.aniRunSkis = Loop("RunSkis", HeroMotions::BoardSway(1.2f));
  s.aniRunSkisMagnet = Loop("RunSkisMagnet", Apply(HeroMotions::BoardSway(1.2f), magnet));
  s.aniRunRocket = Loop("RunRocket", HeroMotions::Hover(rocket, 1.0f));
  s.aniRunRocketMagnet = Loop("RunRocketMagnet", HeroMotions::Hover(rocketMagnet, 1.0f));
  s.aniRunCable = Loop("RunCable", HeroMotions::Hover(cable, 1.2f));
  s.aniRunCableMagnet = Loop("RunCableMagnet", HeroMotions::Hover(cableMagnet, 1.2f));
  s.aniRunJumper = Once("RunJumper", HeroMotions::JumpSplit());
  // The tuck jump keeps its legs and timing, but both arms are held up in all of its keys,
  // including the crouch and the landing.
  s.aniRunBonus = Once("RunBonus", Apply(HeroMotions::JumpTuck(), [](HeroPose p) {
                         p.upperArmL = {-10, 0, -160};
                         p.upperArmR = {-10, 0, 160};
                         return p;
                       }));

  // The jump keys span 1.75 s, so at the jump playback speed of 1.75 they last one second on
  // screen.
  s.aniJumpNormal = {Once("JumpNormal", HeroMotions::JumpTuck()),
                     Once("JumpNormalSplit", HeroMotions::JumpSplit())};
  s.aniJumpMagnet = {Once("JumpMagnet", Apply(HeroMotions::JumpTuck(), magnet))};
  // OnBoard replaces the arms, legs and feet and caps the hips height, so what remains of the jump
  // is mainly its timing and the dip at the start: Crouch(0.6) puts the hips at 0.84 before the
  // hover height is added.
  s.aniJumpSkis = {Once("JumpSkis", Apply(HeroMotions::JumpTuck(), board))};
  s.aniJumpSkisMagnet = {Once("JumpSkisMagnet", Apply(HeroMotions::JumpTuck(), boardMagnet))};
  // The air run is a short cycle of 0.6 s, so it loops for as long as the jump lasts, unlike the
  // one-shot jumps around it.
  s.aniJumpPower = {Loop("JumpPower", HeroMotions::AirRun())};
  s.aniJumpMagnetPower = {Loop("JumpMagnetPower", Apply(HeroMotions::AirRun(), magnet))};
  s.aniJumpSkisPower = {Once("JumpSkisPower", Apply(HeroMotions::JumpSplit(), board))};
  s.aniJumpSkisMagnetPower = {
      Once("JumpSkisMagnetPower", Apply(HeroMotions::JumpSplit(), boardMagnet))};

  s.aniDownNormal = {Once("DownNormal", HeroMotions::RollTuck()),
                     Once("DownNormalRoll", HeroMotions::RollSomersault())};
  s.aniDownMagnet = {Once("DownMagnet", Apply(HeroMotions::RollTuck(), magnet))};
  // OnBoard would replace the tucked legs of the roll, so just the sideways angle of the arms is
  // widened: in the low pose the left arm goes from {-60, 0, -20} to {-60, 0, -55}.
  s.aniDownSkis = {Once("DownSkis", Apply(HeroMotions::RollTuck(), [](HeroPose p) {
                          p.upperArmL.z = -55;
                          p.upperArmR.z = 55;
                          return p;
                        }))};
  s.aniDownSkisMagnet = {Once("DownSkisMagnet", Apply(HeroMotions::RollTuck(), magnet))};

  // All side moves share one hop of 0.35 s, which lasts about 0.47 s on screen at speed 0.75. The
  // plain variant returns the pose unchanged, so the normal hero can use the same helper.
  auto side = [&](const std::string& name, bool left, const HeroVariant& look) {
    return Once(name, Apply(HeroMotions::SideHop(left, 0.35f), look));
  };
  s.aniLeftNormal = side("LeftNormal", true, plain);
  s.aniRightNormal = side("RightNormal", false, plain);
  s.aniLeftMagnet = side("LeftMagnet", true, magnet);
  s.aniRightMagnet = side("RightMagnet", false, magnet);
  s.aniLeftSkis = side("LeftSkis", true, board);
  s.aniRightSkis = side("RightSkis", false, board);
  s.aniLeftSkisMagnet = side("LeftSkisMagnet", true, boardMagnet);
  s.aniRightSkisMagnet = side("RightSkisMagnet", false, boardMagnet);
  s.aniLeftRocket = side("LeftRocket", true, rocket);
  s.aniRightRocket = side("RightRocket", false, rocket);
  s.aniLeftRocketMagnet = side("LeftRocketMagnet", true, rocketMagnet);
  s.aniRightRocketMagnet = side("RightRocketMagnet", false, rocketMagnet);
  s.aniLeftCable = {side("LeftCable", true, cable)};
  s.aniRightCable = {side("RightCable", false, cable)};
  s.aniLeftCableMagnet = {side("LeftCableMagnet", true, cableMagnet)};
  s.aniRightCableMagnet = {side("RightCableMagnet", false, cableMagnet)};
  // WallRide puts the hero on the board itself and applies the variant afterwards, so it is given
  // plain or magnet here, not a board variant.
  s.aniLeftSkisWall = Once("LeftSkisWall", HeroMotions::WallRide(true, plain));
  s.aniRightSkisWall = Once("RightSkisWall", HeroMotions::WallRide(false, plain));
  s.aniLeftSkisWallMagnet = Once("LeftSkisWallMagnet", HeroMotions::WallRide(true, magnet));
  s.aniRightSkisWallMagnet = Once("RightSkisWallMagnet", HeroMotions::WallRide(false, magnet));

  s.aniFallNormal = Once("FallNormal", HeroMotions::FallDangle());
  s.aniFallMagnet = Once("FallMagnet", Apply(HeroMotions::FallDangle(), magnet));
  s.aniFallSkis = Once("FallSkis", Apply(HeroMotions::FallDangle(), board));
  s.aniFallSkisMagnet = Once("FallSkisMagnet", Apply(HeroMotions::FallDangle(), boardMagnet));
  s.aniFallRocket = Once("FallRocket", Apply(HeroMotions::FallDangle(), rocket));
  s.aniFallJumper = Once("FallJumper", HeroMotions::FallDangle());
  s.aniFallCable = Once("FallCable", Apply(HeroMotions::FallDangle(), cable));

  // The first number is the pitch of the hips, whose sign picks the way the body tips over; the
  // second turns the body about the vertical, half a turn for DieBackScene.
  s.aniDieFront = Once("DieFront", HeroMotions::DieTipping(-80, 0));
  s.aniDieBack = Once("DieBack", HeroMotions::DieTipping(80, 0));
  s.aniDieBackScene = Once("DieBackScene", HeroMotions::DieTipping(-75, 180));
  s.aniDieCatch = Once("DieCatch", HeroMotions::Surrender());

  s.aniMoveUp = Once("BalloonUp", HeroMotions::BalloonUp());
  s.aniMoveDown = Once("BalloonDown", HeroMotions::BalloonDown());
  // The variant ignores the pose it is given and returns a copy of the last pose of BalloonUp. The
  // loop therefore starts exactly where the one-shot lift ends.
  s.aniDriver = Loop(
      "BalloonDriver",
      HeroMotions::Hover([](HeroPose) { return HeroMotions::BalloonUp().back().second; }, 1.4f));

  s.aniIdleMenu = Loop("IdleMenu", HeroMotions::Breathe());
  s.aniActionMenu = Once("ActionMenu", HeroMotions::Wave());
  s.aniOhNoMenu = Once("OhNoMenu", HeroMotions::OhNo());
  s.aniSideLeft = Once("SeeSideLeft", HeroMotions::LookAside(true));
  s.aniSideRight = Once("SeeSideRight", HeroMotions::LookAside(false));
  s.aniCallSkis = Once("CallSkis", HeroMotions::CallBoard());
  return s;
}
}  // namespace

const HeroClipSlots& HeroClips() {
  // Built on the first call; later calls return the same object, so references to it stay valid
  // until the program ends.
  static const HeroClipSlots clips = Build();
  return clips;
}
