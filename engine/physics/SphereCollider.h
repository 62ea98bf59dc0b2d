#pragma once
// A sphere; a non-uniform scale uses its largest axis.

#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Vector3 center{};
  ColliderShape Shape(Vector3 lossyScale) const override;
};
