/*
 * Turns hero poses into animation clips. Key lists pair a time with a whole pose; they can pass
 * through a variant first, and the clip builder then splits them into one curve per joint.
 * Mirroring works on single poses, so a left-sided pose also yields its right-sided twin. Nothing
 * here keeps state between calls.
 */
#include "content/heroes/HeroPose.h"

#include <memory>

#include "content/heroes/HeroFigure.h"

namespace {
// A reflection across the x = 0 plane keeps turns about x and reverses those about y and z: {10,
// 20, -30} becomes {10, -20, 30}.
Vector3 MirrorAngles(Vector3 e) {
  return {e.x, -e.y, -e.z};
}
}  // namespace

HeroPose Mirror(const HeroPose& p) {
  // The copy carries hipsY over, which no line below sets. Reading from p keeps the left-right
  // swaps from picking up values already overwritten in m.
  HeroPose m = p;
  m.hips = MirrorAngles(p.hips);
  m.spine = MirrorAngles(p.spine);
  m.chest = MirrorAngles(p.chest);
  m.neck = MirrorAngles(p.neck);
  m.head = MirrorAngles(p.head);
  m.upperArmL = MirrorAngles(p.upperArmR);
  m.upperArmR = MirrorAngles(p.upperArmL);
  m.lowerArmL = MirrorAngles(p.lowerArmR);
  m.lowerArmR = MirrorAngles(p.lowerArmL);
  m.upperLegL = MirrorAngles(p.upperLegR);
  m.upperLegR = MirrorAngles(p.upperLegL);
  m.lowerLegL = MirrorAngles(p.lowerLegR);
  m.lowerLegR = MirrorAngles(p.lowerLegL);
  m.footL = MirrorAngles(p.footR);
  m.footR = MirrorAngles(p.footL);
  return m;
}

AnimationClipPtr MakeHeroClip(const std::string& name, WrapMode wrap, const HeroKeys& keys) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->wrapMode = wrap;
  struct Channel {
    const char* bone;
    Vector3 HeroPose::*field;
  };
  // A joint added to HeroPose needs a row here, or its rotation never reaches the clip.
  static const Channel channels[] = {
      {HeroBones::hips, &HeroPose::hips},           {HeroBones::spine, &HeroPose::spine},
      {HeroBones::chest, &HeroPose::chest},         {HeroBones::neck, &HeroPose::neck},
      {HeroBones::head, &HeroPose::head},           {HeroBones::upperArmL, &HeroPose::upperArmL},
      {HeroBones::lowerArmL, &HeroPose::lowerArmL}, {HeroBones::upperArmR, &HeroPose::upperArmR},
      {HeroBones::lowerArmR, &HeroPose::lowerArmR}, {HeroBones::upperLegL, &HeroPose::upperLegL},
      {HeroBones::lowerLegL, &HeroPose::lowerLegL}, {HeroBones::footL, &HeroPose::footL},
      {HeroBones::upperLegR, &HeroPose::upperLegR}, {HeroBones::lowerLegR, &HeroPose::lowerLegR},
      {HeroBones::footR, &HeroPose::footR}};
  for (const Channel& c : channels) {
    std::vector<std::pair<float, Vector3>> rotation;
    for (const auto& [t, pose] : keys) rotation.emplace_back(t, pose.*c.field);
    clip->SetVectorCurve(c.bone, AnimatedProperties::LocalEulerAngles, rotation);
  }
  std::vector<std::pair<float, Vector3>> height;
  for (const auto& [t, pose] : keys) height.emplace_back(t, Vector3{0, pose.hipsY, 0});
  // Position is keyed on all three axes, so x and z are held at 0 and only the height varies.
  clip->SetVectorCurve(HeroBones::hips, AnimatedProperties::LocalPosition, height);
  return clip;
}

HeroKeys Apply(const HeroKeys& keys, const HeroVariant& variant) {
  HeroKeys out;
  // Times and key order stay as given; an empty variant throws std::bad_function_call at the first
  // key.
  for (const auto& [t, pose] : keys) out.emplace_back(t, variant(pose));
  return out;
}

// ---- the base motions ----
