#pragma once
// A coin on its way to a magnet: it leaves its segment (so it no longer moves with the track),
// its collider is off so the runner's trigger ignores it, and it moves toward the magnet each
// physics step. Reaching the magnet counts the coin; either way the coin goes back, hidden, under
// its segment, so that the segment's next laying finds it in its place. Every coin carries one,
// off, from its making: a pull switches it on and its end off, so pulling allocates nothing.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MoveToMagnet : public Component {
 public:
  Ref<GameObject> myMagnet;
  float speedMove = 0.1f;  // world units per physics step
  float radiusEnd = 0.1f;  // distance at which the coin counts as taken
  Ref<GameObject> oldParent;

  // The coin's pull, off; added now to a coin that was made without one.
  static MoveToMagnet& Of(GameObject& coin);
  // Starts pulling the coin toward magnet: off the track, collider off, this switched on.
  void Pull(GameObject& magnet, float speed, float endRadius);
  // Pulled now.
  bool Pulling() const { return enabled(); }
  void FixedUpdate() override;
  // Ends the pull: back under the old parent, collider on, reset and hidden; this switched off.
  void EndPull();
};
