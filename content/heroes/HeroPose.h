#pragma once
// A pose of the hero rig and the clips made of poses: joint rotations keyed in time, mirrored
// left to right, and changed by equipment variants.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"

// Joint rotations in Euler degrees. For a limb hanging down a positive x swings it backward and
// a negative x forward; for the spine a positive x leans forward. A positive z tips toward -x.
struct HeroPose {
  float hipsY = 1.02f;
  Vector3 hips, spine, chest, neck, head;
  Vector3 upperArmL, lowerArmL, upperArmR, lowerArmR;
  Vector3 upperLegL, lowerLegL, footL, upperLegR, lowerLegR, footR;
};

using HeroKeys = std::vector<std::pair<float, HeroPose>>;
using HeroVariant = std::function<HeroPose(HeroPose)>;

HeroPose Mirror(const HeroPose& p);
// The same keys with the variant applied to every pose.
HeroKeys Apply(const HeroKeys& keys, const HeroVariant& variant);
// A clip keying every joint of the rig, and the hips' height.
AnimationClipPtr MakeHeroClip(const std::string& name, WrapMode wrap, const HeroKeys& keys);
