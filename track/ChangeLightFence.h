#pragma once
// A signal light beside the track: its lamp turns red, green and, when it has a yellow
// material, yellow, each phase lasting a random time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

class MeshRenderer;

class ChangeLightFence : public Component {
 public:
  MaterialPtr lightRed, lightGreen, lightYellow;  // yellow optional
  Vector2 timeChange{5, 10};
  bool lightRedNow = true;
  bool lightYellowNow = false;
  MeshRenderer* myMesh = nullptr;

  const MethodTable& Methods() const override;
  void Start() override;
  void UpdateNewLight();
};
