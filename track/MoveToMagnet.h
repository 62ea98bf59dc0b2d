#pragma once
// A coin on its way to a magnet: it leaves its segment (so it no longer moves with the track),
// its collider is off so the runner's trigger ignores it, and it moves toward the magnet each
// physics step. Reaching the magnet counts the coin; either way the coin goes back, hidden, under
// its segment, so that the segment's next laying finds it in its place.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MoveToMagnet : public Component {
 public:
  Ref<GameObject> myMagnet;
  float speedMove = 0.1f;  // world units per physics step
  float radiusEnd = 0.1f;  // distance at which the coin counts as taken
  Ref<GameObject> oldParent;

  void Start() override;
  void FixedUpdate() override;
  // Ends the pull: back under the old parent, collider on, reset and hidden; the component goes.
  void DestroyMe();

 private:
  bool ended_ = false;
};
