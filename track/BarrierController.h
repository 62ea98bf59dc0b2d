#pragma once
// A barrier on a segment: at every laying it rolls whether it shows or leaves its place to a
// stand-in; while live it moves on its own toward the runner once near (trains), hides itself
// once far behind, and sounds its horn and lights once when it comes close in the runner's lane.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TerrainController;

class BarrierController : public Component {
 public:
  float lengthBarrier = 1;  // extent along z; the origin is its centre
  int percentShow = 100;
  float speedMove = 0;  // own motion along z per physics step at game speed 1
  Ref<GameObject> objectOther;
  float farMoreHide = 0;
  Ref<GameObject> listLights;
  AudioClipPtr audioHorn;
  int percentPlay = 100;
  float distancePlay = 70;
  bool statusPlay = false;
  bool startNow = false;

  // The reset at a laying: hidden around the runner at a run's start, shown or replaced by roll.
  void CallStart();
  void ResetBarrier() { startNow = false; }
  // Units a second at game speed 1 at which the barrier comes at the runner: the track's speed,
  // and for a train driving toward the runner its own speed too.
  float ApproachSpeed(const TerrainController& track) const;
  void FixedUpdate() override;

 private:
  bool HiddenByRunState() const;
  // How far ahead of the runner the barrier's near end is kept clear at a run's start.
  float ClearStretch() const;
  void CheckHorn(float z);
};
