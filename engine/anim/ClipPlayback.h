#pragma once
// The play position of one clip on one object, shared by the clip player and the animator:
// moving through time with wrap, firing events once each, and writing the pose.

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

class Component;

class ClipPlayback {
 public:
  AnimationClipPtr clip;
  float time = 0;

  // Starts over at time 0; an event at 0 fires on the next step.
  void Rewind();
  // Moves time forward by delta (seconds of clip time), writes the pose there onto owner's
  // object, then fires every event passed, in order, through that object. Returns false when an
  // event changed the player (owner destroyed or disabled, or serial moved on): the caller must
  // stop touching this playback.
  bool Step(float delta, WrapMode mode, Component& owner, const unsigned& serial);
  // Once clips: time reached the end.
  bool ended(WrapMode mode) const { return mode == WrapMode::Once && clip && time >= clip->length; }
  // Writes the pose at the current time onto root and its named descendants.
  void Sample(GameObject& root);
  // Forgets the resolved targets (after the hierarchy changed).
  void Rebind() { bound_ = false; }

 private:
  bool FireEvents(float from, float to, bool includeFrom, Component& owner, const unsigned& serial);
  void Bind(GameObject& root);

  std::vector<Ref<GameObject>> targets_;
  const AnimationClip* boundClip_ = nullptr;
  bool bound_ = false;
  bool fresh_ = true;  // nothing stepped since the start: an event at time 0 is still due
};
