#pragma once
// A capsule along one local axis; height is end to end, caps included.

#include "engine/physics/Collider.h"

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 x, 1 y, 2 z
  Vector3 center{};
  ColliderShape Shape(Vector3 lossyScale) const override;
};
