#pragma once
// Pictures: a sprite (a region of a texture) or a whole texture (raw picture), stretched over
// the element's rectangle, with an optional fill that shows only part of it (progress bars,
// cooldown rings).

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

class GameObject;

struct Sprite {
  std::string name;
  TexturePtr texture;
  OverlayRect region;  // texture pixels, from the lower-left corner; empty: the whole texture
  Vector2 pivot{0.5f, 0.5f};

  static std::shared_ptr<Sprite> Whole(TexturePtr texture, std::string name = {});
  // Texture coordinates of the region.
  OverlayRect uv() const;
};
using SpritePtr = std::shared_ptr<Sprite>;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Picture : public Graphic {
 public:
  SpritePtr sprite;  // none: a plain coloured rectangle
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  // Horizontal: from the left (false) or right; vertical: from the bottom or top;
  // radial: clockwise from the top, or counter-clockwise.
  bool fillReversed = false;

  void Draw(UiDrawContext& context) override;
};

class RawPicture : public Graphic {
 public:
  TexturePtr texture;
  OverlayRect uvRect{0, 0, 1, 1};
  void Draw(UiDrawContext& context) override;
};

// A 3D model shown in the element's rectangle and cut with the element's clipping (hero and
// board thumbnails in lists). The UI records it in the overlay; the renderer draws it.
class ModelView : public Graphic {
 public:
  ModelView() { raycastTarget = false; }
  Ref<GameObject> model;
  float cameraDistance = 3;
  float fieldOfView = 30;
  void Draw(UiDrawContext& context) override;
};
