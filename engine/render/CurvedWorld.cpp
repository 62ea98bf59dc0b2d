/*
 * Computes the bend on the CPU and keeps track of which enabled controller is in effect.
 */
#include "engine/render/CurvedWorld.h"

#include <algorithm>

Vector3 CurvedWorld::Bend(Vector3 world, Vector3 pivot) const {
  float ahead = world.z - pivot.z;
  float bx = std::max(ahead - biasX, 0.0f), by = std::max(ahead - biasY, 0.0f);
  return {world.x + bendX * bx * bx * 0.001f, world.y + bendY * by * by * 0.001f, world.z};
}

void CurvedWorld::OnEnable() {
  active_ = this;
}

void CurvedWorld::OnDisable() {
  // Another controller may have taken over since; its claim must survive.
  if (active_ == this) active_ = nullptr;
}

void CurvedWorld::OnDestroy() {
  OnDisable();
}

CurvedWorld* CurvedWorld::Active() {
  return active_;
}
