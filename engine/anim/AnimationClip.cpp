/*
 * Fills clips with curves and events, and finds the objects that tracks name. Curves for the same
 * path and property share one track, with a mask bit for each channel set. Curves and events can
 * only extend the clip's length.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

bool AnimationClip::SetCurve(std::string_view path, std::string_view property, int channel,
                             AnimationCurve curve) {
  const AnimatedProperty* p = AnimatedProperty::Find(property);
  // The MaxChannels test protects the fixed-size curves array whatever the property claims.
  if (!p || channel < 0 || channel >= p->channels || channel >= AnimatedProperty::MaxChannels) {
    Log::Warning("clip " + name + ": no animated property " + std::string(property) + " channel " +
                 std::to_string(channel));
    return false;
  }
  auto it = std::find_if(tracks.begin(), tracks.end(), [&](const AnimationTrack& t) {
    return t.path == path && t.property == p;
  });
  if (it == tracks.end()) {
    tracks.push_back({std::string(path), p, {}, 0});
    it = tracks.end() - 1;
  }
  // Read before the move below empties the curve. Replacing a 3 second curve with a 1 second one
  // leaves the length at 3.
  length = std::max(length, curve.lastTime());
  it->curves[channel] = std::move(curve);
  it->mask |= 1u << channel;
  return true;
}

bool AnimationClip::SetVectorCurve(std::string_view path, std::string_view property,
                                   const std::vector<std::pair<float, Vector3>>& keys,
                                   AnimationCurve::Interpolation mode) {
  for (int c = 0; c < 3; ++c) {
    AnimationCurve curve;
    curve.interpolation = mode;
    for (const auto& [time, v] : keys) curve.AddKey(time, v[c]);
    if (!SetCurve(path, property, c, std::move(curve))) return false;
  }
  return true;
}

void AnimationClip::AddEvent(float time, std::string_view functionName, Value argument) {
  // upper_bound places a new event after those with an equal time, so they keep the order they
  // were added in.
  auto it = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(it, {time, std::string(functionName), std::move(argument)});
  length = std::max(length, time);
}

GameObject* FindAnimatedTarget(GameObject& root, std::string_view path) {
  if (path.empty()) return &root;
  for (Transform* child : root.transform->children()) {
    // The path is compared whole with a single object name. A child's entire subtree is searched
    // before its next sibling, so a match under the first child wins over the second child itself.
    if (child->gameObject->name == path) return child->gameObject;
    if (GameObject* found = FindAnimatedTarget(*child->gameObject, path)) return found;
  }
  return nullptr;
}
