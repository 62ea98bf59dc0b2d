#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

Camera* Camera::main() {
  Camera* first = nullptr;
  World::Current().ForEachObject([&](GameObject& g) {
    if (!g.activeInHierarchy()) return;
    Camera* c = g.GetComponent<Camera>();
    if (!c || !c->isActiveAndEnabled()) return;
    if (g.name == "MainCamera" && (!first || first->gameObject->name != "MainCamera")) first = c;
    if (!first) first = c;
  });
  return first;
}
