#pragma once
// The label and picture the registry and the track hand around. The UI layer brings the real
// ones; until it lands these hold what a label would show and which picture an image shows, so
// the game logic can be run and tested headless.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

// A region of a texture with a pivot, as the UI draws it.
struct Picture {
  TexturePtr texture;
  Vector2 offset;  // lower-left corner in pixels
  Vector2 size;    // in pixels
  Vector2 pivot;   // 0..1 of the size
  bool empty() const { return !texture; }
  bool operator==(const Picture& other) const {
    return texture == other.texture && offset == other.offset && size == other.size &&
           pivot == other.pivot;
  }
};

class TextLabel : public Component {
 public:
  std::string text;
};

class PictureImage : public Component {
 public:
  Picture sprite;
};
