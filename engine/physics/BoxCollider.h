#pragma once
// A box: a unit cube scaled by the transform, centred on the object's origin unless moved.

#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};
  Vector3 center{};
  ColliderShape Shape(Vector3 lossyScale) const override;
};
