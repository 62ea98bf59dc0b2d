#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace {
// A loop shorter than a frame wraps several times; past this many it skips ahead.
constexpr int MaxWrapsPerStep = 16;
}  // namespace

void ClipPlayback::Rewind() {
  time = 0;
  fresh_ = true;
}

bool ClipPlayback::FireEvents(float from, float to, bool includeFrom, Component& owner,
                              const unsigned& serial) {
  const unsigned expected = serial;
  for (const AnimationEvent& e : clip->events) {
    if (e.time < from || (e.time == from && !includeFrom)) continue;
    if (e.time > to) break;
    owner.gameObject->SendMessage(e.functionName, e.argument);
    if (owner.IsDestroyed() || !owner.isActiveAndEnabled() || serial != expected) return false;
  }
  return true;
}

bool ClipPlayback::Step(float delta, WrapMode mode, Component& owner, const unsigned& serial) {
  if (!clip) return true;
  if (delta < 0) delta = 0;
  // Keep the clip alive even if an event replaces it on the player.
  AnimationClipPtr hold = clip;
  const float length = hold->length;
  // The spans of clip time passed this step; a loop can wrap several times.
  struct Span {
    float from, to;
    bool includeFrom;
  };
  Span spans[MaxWrapsPerStep + 1];
  int count = 0;
  bool includeFrom = fresh_;
  fresh_ = false;
  if (mode == WrapMode::Once || length <= 0) {
    float to = std::min(time + delta, length);
    spans[count++] = {time, to, includeFrom};
    time = to;
  } else {
    float remaining = delta;
    while (true) {
      float to = time + remaining;
      if (to < length) {
        spans[count++] = {time, to, includeFrom};
        time = to;
        break;
      }
      spans[count++] = {time, length, includeFrom};
      remaining -= length - time;
      time = 0;
      includeFrom = true;
      if (remaining <= 0) {
        // Landed exactly on the end: the events at 0 belong to the next step.
        fresh_ = true;
        break;
      }
      if (count == MaxWrapsPerStep) {
        time = std::fmod(remaining, length);
        break;
      }
    }
  }
  // The pose first, so an event that stops the player leaves the pose of its own moment.
  Sample(*owner.gameObject);
  for (int i = 0; i < count; ++i)
    if (!FireEvents(spans[i].from, spans[i].to, spans[i].includeFrom, owner, serial)) return false;
  return true;
}

void ClipPlayback::Bind(GameObject& root) {
  targets_.clear();
  for (const AnimationTrack& track : clip->tracks)
    targets_.push_back(FindAnimatedTarget(root, track.path));
  boundClip_ = clip.get();
  bound_ = true;
}

void ClipPlayback::Sample(GameObject& root) {
  if (!clip) return;
  if (!bound_ || boundClip_ != clip.get()) Bind(root);
  const AnimationClip& c = *clip;
  float values[AnimatedProperty::MaxChannels] = {};
  for (size_t i = 0; i < c.tracks.size(); ++i) {
    GameObject* target = targets_[i].Get();
    if (!target) continue;
    const AnimationTrack& track = c.tracks[i];
    for (int ch = 0; ch < track.property->channels; ++ch)
      if (track.mask & (1u << ch)) values[ch] = track.curves[ch].Evaluate(time);
    track.property->apply(*target, values, track.mask);
  }
}
