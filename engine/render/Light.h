#pragma once
// The scene's directional light (it shines along its object's forward) and the render
// settings shared by every camera: ambient light, linear fog and the sky.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1;
};

struct RenderSettings {
  static inline Color ambientLight{0.45f, 0.45f, 0.5f, 1};
  static inline bool fog = false;
  static inline Color fogColor{0.7f, 0.8f, 0.9f, 1};
  static inline float fogStartDistance = 50;
  static inline float fogEndDistance = 200;
  // Drawn behind everything by cameras that clear to the sky; reads the float "_Rotation".
  static inline MaterialPtr skybox;
};
