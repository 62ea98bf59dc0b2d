#pragma once
// The motions of the shared rig: base poses and key sequences (run, jump, roll, fall, die, menu
// poses) and the equipment variants that change the arms and the stance.

#include "content/heroes/HeroPose.h"

struct HeroMotions {
  static HeroPose RunContact();
  static HeroPose RunPass();
  static HeroKeys RunCycle(float length);
  static HeroPose Crouch(float depth);
  static HeroPose Tuck();
  static HeroPose Reach();
  static HeroPose Landing();
  static HeroKeys JumpTuck();
  static HeroKeys JumpSplit();
  static HeroKeys AirRun();
  static HeroKeys RollTuck();
  static HeroKeys RollSomersault();
  static HeroKeys SideHop(bool left, float length);
  static HeroKeys FallDangle();
  static HeroKeys DieTipping(float hipsPitch, float hipsTurn);
  static HeroKeys Surrender();
  static HeroPose WithMagnet(HeroPose p);
  static HeroPose OnBoard(HeroPose p);
  static HeroPose OnRocket(HeroPose p);
  static HeroPose OnCable(HeroPose p);
  static HeroVariant Both(HeroVariant a, HeroVariant b);
  static HeroKeys BoardSway(float length);
  static HeroKeys Hover(const HeroVariant& look, float length);
  static HeroKeys WallRide(bool left, const HeroVariant& look);
  static HeroKeys Breathe();
  static HeroKeys Wave();
  static HeroKeys OhNo();
  static HeroKeys LookAside(bool left);
  static HeroKeys CallBoard();
  static HeroKeys BalloonUp();
  static HeroKeys BalloonDown();
};
