#pragma once
// The runner's blob shadow: one object from a template, laid on the ground under the runner
// every frame with a downward ray of at most 50 units, hidden when no ground is found.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"

struct Template;

class ShadowFixed : public Component {
 public:
  const Template* fakeShadow = nullptr;
  Ref<GameObject> pointRaycast;  // where on the runner the ground is sought from
  int colliderAllow = LayerMask::Everything;
  Ref<GameObject> shadowShow;

  void RemoveShadow();
  void SetActiveShadow(bool value);
  void Update() override;
  void OnDestroy() override { RemoveShadow(); }
};
