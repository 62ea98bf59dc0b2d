#pragma once
// The pursuer's six clips on the heroes' rig: the chase (run, jump, fall), the two endings of a
// run (stunned beside a crashed runner, grabbing a caught one) and the idle by the parked car.

#include "engine/anim/AnimationClip.h"

struct PursuerClips {
  AnimationClipPtr run, jump, fall, stun, attack, idleStart;
};

// Built once and shared by every pursuer.
const PursuerClips& ThePursuerClips();
