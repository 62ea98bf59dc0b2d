#pragma once
// The hero's clip slots, listed once. The runner's fields are declared from this list, the hero
// content fills them, and whatever must visit every slot (the content check) walks All().
// ONE(name) is a single clip; SOME(name) a list the runner picks one from at random.

#include <span>
#include <vector>

#include "engine/anim/AnimationClip.h"

// clang-format off
#define HERO_CLIP_SLOTS(ONE, SOME) \
  ONE(aniRunNormal) ONE(aniRunMagnet) ONE(aniRunSkis) ONE(aniRunSkisMagnet) \
  ONE(aniRunRocket) ONE(aniRunRocketMagnet) ONE(aniRunJumper) ONE(aniRunCable) \
  ONE(aniRunCableMagnet) ONE(aniRunBonus) \
  SOME(aniJumpPower) SOME(aniJumpMagnetPower) SOME(aniJumpSkisPower) SOME(aniJumpSkisMagnetPower) \
  SOME(aniJumpNormal) SOME(aniJumpMagnet) SOME(aniJumpSkis) SOME(aniJumpSkisMagnet) \
  SOME(aniDownNormal) SOME(aniDownMagnet) SOME(aniDownSkis) SOME(aniDownSkisMagnet) \
  ONE(aniLeftNormal) ONE(aniRightNormal) ONE(aniLeftMagnet) ONE(aniRightMagnet) \
  ONE(aniLeftRocket) ONE(aniRightRocket) ONE(aniLeftRocketMagnet) ONE(aniRightRocketMagnet) \
  SOME(aniLeftCable) SOME(aniRightCable) SOME(aniLeftCableMagnet) SOME(aniRightCableMagnet) \
  ONE(aniLeftSkis) ONE(aniRightSkis) ONE(aniLeftSkisMagnet) ONE(aniRightSkisMagnet) \
  ONE(aniLeftSkisWall) ONE(aniRightSkisWall) ONE(aniLeftSkisWallMagnet) ONE(aniRightSkisWallMagnet) \
  ONE(aniFallNormal) ONE(aniFallMagnet) ONE(aniFallSkis) ONE(aniFallSkisMagnet) \
  ONE(aniFallRocket) ONE(aniFallJumper) ONE(aniFallCable) \
  ONE(aniDieFront) ONE(aniDieBack) ONE(aniDieBackScene) ONE(aniDieCatch) \
  ONE(aniMoveUp) ONE(aniMoveDown) ONE(aniDriver) \
  ONE(aniIdleMenu) ONE(aniActionMenu) ONE(aniOhNoMenu) ONE(aniSideLeft) ONE(aniSideRight) \
  ONE(aniCallSkis)
// clang-format on

struct HeroClipSlots {
  using ClipList = std::vector<AnimationClipPtr>;

#define HERO_CLIP_ONE(name) AnimationClipPtr name;
#define HERO_CLIP_SOME(name) ClipList name;
  HERO_CLIP_SLOTS(HERO_CLIP_ONE, HERO_CLIP_SOME)
#undef HERO_CLIP_ONE
#undef HERO_CLIP_SOME

  // A slot by name: exactly one of the two members is set.
  struct Slot {
    const char* name;
    AnimationClipPtr HeroClipSlots::*one;
    ClipList HeroClipSlots::*some;
  };
  static std::span<const Slot> All();
};

inline std::span<const HeroClipSlots::Slot> HeroClipSlots::All() {
#define HERO_CLIP_ONE(name) Slot{#name, &HeroClipSlots::name, nullptr},
#define HERO_CLIP_SOME(name) Slot{#name, nullptr, &HeroClipSlots::name},
  static constexpr Slot slots[] = {HERO_CLIP_SLOTS(HERO_CLIP_ONE, HERO_CLIP_SOME)};
#undef HERO_CLIP_ONE
#undef HERO_CLIP_SOME
  return slots;
}
