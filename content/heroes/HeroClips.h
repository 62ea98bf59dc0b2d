#pragma once
// The clips of the shared hero rig, one for every slot of the runner. Every hero plays the same
// motions; the variants for the magnet, the hoverboard, the rocket and the cable change the arms
// and the stance a little.

#include "runner/HeroClipSlots.h"

// Built once and shared by every hero.
const HeroClipSlots& HeroClips();
