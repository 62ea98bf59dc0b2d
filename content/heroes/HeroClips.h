#pragma once
// The clips of the shared hero rig. Every hero plays the same motions; the variants for the
// magnet, the hoverboard, the rocket and the cable change the arms and the stance a little.

#include <vector>

#include "engine/anim/AnimationClip.h"

struct HeroClipSet {
  AnimationClipPtr runNormal, runMagnet, runSkis, runSkisMagnet, runRocket, runRocketMagnet,
      runJumper, runCable, runCableMagnet, runBonus;
  std::vector<AnimationClipPtr> jumpNormal, jumpMagnet, jumpSkis, jumpSkisMagnet, jumpPower,
      jumpMagnetPower, jumpSkisPower, jumpSkisMagnetPower;
  std::vector<AnimationClipPtr> downNormal, downMagnet, downSkis, downSkisMagnet;
  AnimationClipPtr leftNormal, rightNormal, leftMagnet, rightMagnet, leftSkis, rightSkis,
      leftSkisMagnet, rightSkisMagnet, leftRocket, rightRocket, leftRocketMagnet, rightRocketMagnet;
  std::vector<AnimationClipPtr> leftCable, rightCable, leftCableMagnet, rightCableMagnet;
  AnimationClipPtr leftSkisWall, rightSkisWall, leftSkisWallMagnet, rightSkisWallMagnet;
  AnimationClipPtr fallNormal, fallMagnet, fallSkis, fallSkisMagnet, fallRocket, fallJumper,
      fallCable;
  AnimationClipPtr dieFront, dieBack, dieBackScene, dieCatch;
  AnimationClipPtr moveUp, moveDown, driver;
  AnimationClipPtr idleMenu, actionMenu, ohNoMenu, sideLeft, sideRight, callSkis;
};

// Built once and shared by every hero.
const HeroClipSet& HeroClips();
