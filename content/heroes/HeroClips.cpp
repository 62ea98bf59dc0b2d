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
AnimationClipPtr Loop(const std::string& name, const HeroKeys& keys) {
  return MakeHeroClip(name, WrapMode::Loop, keys);
}

HeroClipSet Build() {
  const HeroVariant plain = [](HeroPose p) { return p; };
  const HeroVariant magnet = HeroMotions::WithMagnet;
  const HeroVariant board = HeroMotions::OnBoard;
  const HeroVariant boardMagnet = HeroMotions::Both(board, magnet);
  const HeroVariant rocket = HeroMotions::OnRocket;
  const HeroVariant rocketMagnet = HeroMotions::Both(rocket, magnet);
  const HeroVariant cable = HeroMotions::OnCable;
  const HeroVariant cableMagnet = HeroMotions::Both(cable, [](HeroPose p) {
    p.upperArmL = {-85, 0, -5};
    return p;
  });

  HeroClipSet s;
  s.runNormal = Loop("RunNormal", HeroMotions::RunCycle(0.8f));
  s.runMagnet = Loop("RunMagnet", Apply(HeroMotions::RunCycle(0.8f), magnet));
  s.runSkis = Loop("RunSkis", HeroMotions::BoardSway(1.2f));
  s.runSkisMagnet = Loop("RunSkisMagnet", Apply(HeroMotions::BoardSway(1.2f), magnet));
  s.runRocket = Loop("RunRocket", HeroMotions::Hover(rocket, 1.0f));
  s.runRocketMagnet = Loop("RunRocketMagnet", HeroMotions::Hover(rocketMagnet, 1.0f));
  s.runCable = Loop("RunCable", HeroMotions::Hover(cable, 1.2f));
  s.runCableMagnet = Loop("RunCableMagnet", HeroMotions::Hover(cableMagnet, 1.2f));
  s.runJumper = Once("RunJumper", HeroMotions::JumpSplit());
  s.runBonus = Once("RunBonus", Apply(HeroMotions::JumpTuck(), [](HeroPose p) {
                      p.upperArmL = {-10, 0, -160};
                      p.upperArmR = {-10, 0, 160};
                      return p;
                    }));

  s.jumpNormal = {Once("JumpNormal", HeroMotions::JumpTuck()),
                  Once("JumpNormalSplit", HeroMotions::JumpSplit())};
  s.jumpMagnet = {Once("JumpMagnet", Apply(HeroMotions::JumpTuck(), magnet))};
  s.jumpSkis = {Once("JumpSkis", Apply(HeroMotions::JumpTuck(), board))};
  s.jumpSkisMagnet = {Once("JumpSkisMagnet", Apply(HeroMotions::JumpTuck(), boardMagnet))};
  s.jumpPower = {Loop("JumpPower", HeroMotions::AirRun())};
  s.jumpMagnetPower = {Loop("JumpMagnetPower", Apply(HeroMotions::AirRun(), magnet))};
  s.jumpSkisPower = {Once("JumpSkisPower", Apply(HeroMotions::JumpSplit(), board))};
  s.jumpSkisMagnetPower = {
      Once("JumpSkisMagnetPower", Apply(HeroMotions::JumpSplit(), boardMagnet))};

  s.downNormal = {Once("DownNormal", HeroMotions::RollTuck()),
                  Once("DownNormalRoll", HeroMotions::RollSomersault())};
  s.downMagnet = {Once("DownMagnet", Apply(HeroMotions::RollTuck(), magnet))};
  s.downSkis = {Once("DownSkis", Apply(HeroMotions::RollTuck(), [](HeroPose p) {
                       p.upperArmL.z = -55;
                       p.upperArmR.z = 55;
                       return p;
                     }))};
  s.downSkisMagnet = {Once("DownSkisMagnet", Apply(HeroMotions::RollTuck(), magnet))};

  auto side = [&](const std::string& name, bool left, const HeroVariant& look) {
    return Once(name, Apply(HeroMotions::SideHop(left, 0.35f), look));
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
  s.leftSkisWall = Once("LeftSkisWall", HeroMotions::WallRide(true, plain));
  s.rightSkisWall = Once("RightSkisWall", HeroMotions::WallRide(false, plain));
  s.leftSkisWallMagnet = Once("LeftSkisWallMagnet", HeroMotions::WallRide(true, magnet));
  s.rightSkisWallMagnet = Once("RightSkisWallMagnet", HeroMotions::WallRide(false, magnet));

  s.fallNormal = Once("FallNormal", HeroMotions::FallDangle());
  s.fallMagnet = Once("FallMagnet", Apply(HeroMotions::FallDangle(), magnet));
  s.fallSkis = Once("FallSkis", Apply(HeroMotions::FallDangle(), board));
  s.fallSkisMagnet = Once("FallSkisMagnet", Apply(HeroMotions::FallDangle(), boardMagnet));
  s.fallRocket = Once("FallRocket", Apply(HeroMotions::FallDangle(), rocket));
  s.fallJumper = Once("FallJumper", HeroMotions::FallDangle());
  s.fallCable = Once("FallCable", Apply(HeroMotions::FallDangle(), cable));

  s.dieFront = Once("DieFront", HeroMotions::DieTipping(-80, 0));
  s.dieBack = Once("DieBack", HeroMotions::DieTipping(80, 0));
  s.dieBackScene = Once("DieBackScene", HeroMotions::DieTipping(-75, 180));
  s.dieCatch = Once("DieCatch", HeroMotions::Surrender());

  s.moveUp = Once("HeroMotions::BalloonUp", HeroMotions::BalloonUp());
  s.moveDown = Once("HeroMotions::BalloonDown", HeroMotions::BalloonDown());
  s.driver = Loop(
      "BalloonDriver",
      HeroMotions::Hover([](HeroPose) { return HeroMotions::BalloonUp().back().second; }, 1.4f));

  s.idleMenu = Loop("IdleMenu", HeroMotions::Breathe());
  s.actionMenu = Once("ActionMenu", HeroMotions::Wave());
  s.ohNoMenu = Once("OhNoMenu", HeroMotions::OhNo());
  s.sideLeft = Once("SeeSideLeft", HeroMotions::LookAside(true));
  s.sideRight = Once("SeeSideRight", HeroMotions::LookAside(false));
  s.callSkis = Once("CallSkis", HeroMotions::CallBoard());
  return s;
}
}  // namespace

const HeroClipSet& HeroClips() {
  static const HeroClipSet clips = Build();
  return clips;
}
