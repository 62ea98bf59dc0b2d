#pragma once
// Objects that hide themselves: once a picture has arrived (a placeholder over an avatar), or when
// an animation event asks.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Picture;

class AutoDisableMe : public Component {
 public:
  Ref<Picture> imageCheck;
  void FixedUpdate() override;
};

class DisableMe : public Component {
 public:
  void DisableObjects();
  const MethodTable& Methods() const override;
};
