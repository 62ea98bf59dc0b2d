#pragma once
// Where the renderer draws what the physics steps move. Steps come at their own fixed rate, so a
// body drawn where the last step left it stands still in every frame that runs no step (one in
// six at 60 frames and 50 steps a second). A body set to interpolate is drawn between its last two
// step placements instead, as far along as the frame has come toward the next step. A body whose
// transform was moved since its last step (a script move) is drawn where it stands.

#include <vector>

#include "engine/core/Math.h"

class Transform;

struct RenderPoses {
  // The physics records an interpolated body's placements after each step; Forget stops it.
  static void Stepped(const Transform& body, Vector3 previous, Vector3 current);
  static void Forget(const Transform& body);
  // From the last step toward the next, 0 to 1; the world sets it after the frame's steps.
  static inline float stepFraction = 1;
  // What to add to t's world position when drawing it: the shift of the interpolated body that
  // t is or hangs under, else zero.
  static Vector3 DrawOffset(const Transform& t);
  static void Clear();

 private:
  struct Entry {
    const Transform* body;
    Vector3 previous, current;
  };
  static inline std::vector<Entry> entries_;
};
