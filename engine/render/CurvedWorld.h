#pragma once
// The curved-world controller: bends everything drawn with a curved material away from the
// viewer as it gets farther ahead (+z), sideways by the horizontal amounts and up or down by the
// vertical ones. Deactivating its object switches the effect off.
//
// For a point d units ahead of the camera, with b = max(d - bias, 0) per axis:
//   x += bendX * b * b / 1000,   y += bendY * b * b / 1000
// so a bend of 1 moves a point 100 units ahead (no bias) by 10 units. A negative vertical bend
// drops the far track below the horizon; a bias keeps the first bias units straight.
// The bend moves vertices, so long surfaces need vertices every few units along z.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CurvedWorld : public Component {
 public:
  float bendX = 0;  // horizontal
  float bendY = 0;  // vertical
  float biasX = 0;
  float biasY = 0;

  // Where the point lands when seen from pivot (the camera's position).
  Vector3 Bend(Vector3 world, Vector3 pivot) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The controller in effect, or nullptr when there is none or its object is inactive.
  static CurvedWorld* Active();

 private:
  static inline CurvedWorld* active_ = nullptr;
};
