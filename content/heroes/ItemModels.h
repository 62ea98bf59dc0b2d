#pragma once
// The models the runner wears for its items, built from primitives in the heroes' style: power
// shoes, the magnet, the jetpack, the hoverbike, the hoverboard and the hot-air balloon. Each
// wearable comes with its place on every hero body (bone, offset, angles, scale), read by
// Modules::SetModelUseItem.

#include "engine/core/Template.h"
#include "state/ItemAddHero.h"

struct ItemModels {
  // Registers the templates and fills the placements; safe to call more than once.
  static void Register();

  static const ItemAddHero& ShoeLeft();
  static const ItemAddHero& ShoeRight();
  static const ItemAddHero& Magnet();
  static const ItemAddHero& Rocket();
  static const ItemAddHero& Cable();
  // The hoverboard every hero rides unless it has one of its own.
  static const ItemAddHero& Board();
  // The balloon a runner hangs from during the balloon flight: basket above the raised hands.
  static const Template& HotAirBalloon();

  // The empty bone a worn board hangs under, and where the spare board is carried.
  static constexpr const char* boardBone = "BoneSkis";
  // How high a ridden board floats over the ground, and its glow on the ground (not carried).
  static constexpr float kHoverHeight = 0.3f;
  static constexpr const char* hoverGlow = "HoverGlow";
  // Every body kind the placements cover; a hero of another body wears nothing.
  static constexpr const char* bodies[] = {"N01"};
};
