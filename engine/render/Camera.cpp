#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {
// Live cameras, kept by their OnEnable and OnDisable so that main() need not walk the scene:
// it is asked several times a frame. One world exists at a time, so one list serves.
std::vector<Camera*>& LiveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

int Depth(const Transform* t) {
  int depth = 0;
  for (; t->parent(); t = t->parent()) ++depth;
  return depth;
}

// Whether a comes before b in the scene's depth-first order (the active scene's roots before the
// persistent scene's).
bool BeforeInTree(const Transform* a, const Transform* b) {
  const int depthA = Depth(a), depthB = Depth(b);
  for (int d = depthA; d > depthB; --d) a = a->parent();
  for (int d = depthB; d > depthA; --d) b = b->parent();
  if (a == b) return depthA < depthB;  // a holds b, and a parent comes before its children
  while (a->parent() != b->parent()) a = a->parent(), b = b->parent();
  if (a->parent()) return a->GetSiblingIndex() < b->GetSiblingIndex();
  World& world = World::Current();
  const std::vector<Transform*>& rootsA = world.RootTransforms(*a->gameObject);
  if (&rootsA != &world.RootTransforms(*b->gameObject))
    return &rootsA == &world.activeScene().roots;
  return a->GetSiblingIndex() < b->GetSiblingIndex();
}
}  // namespace

void Camera::OnEnable() {
  LiveCameras().push_back(this);
}

void Camera::OnDisable() {
  std::vector<Camera*>& cameras = LiveCameras();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : LiveCameras()) {
    if (!first) {
      first = c;
      continue;
    }
    const bool named = c->gameObject->name == "MainCamera";
    const bool firstNamed = first->gameObject->name == "MainCamera";
    if (named != firstNamed) {
      if (named) first = c;
      continue;
    }
    if (BeforeInTree(c->transform, first->transform)) first = c;
  }
  return first;
}
