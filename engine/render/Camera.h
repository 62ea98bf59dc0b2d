#pragma once
// A view of the scene. Active cameras draw in order of depth; a camera with a target texture
// draws into it instead of the screen.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

class RenderTexture;

class Camera : public Component {
 public:
  enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees
  float orthographicSize = 5;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int cullingMask = LayerMask::Everything;
  RenderTexture* targetTexture = nullptr;

  // The first enabled camera of the active page (the object named "MainCamera" wins).
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
};
