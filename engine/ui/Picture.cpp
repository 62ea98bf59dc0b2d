/*
 * Turns sprites, whole textures and 3D models into entries of the overlay carried by the draw
 * context; nothing is rasterized here. Each Draw takes the element's screen rectangle and clip
 * from the context and appends triangles, a quad or a model record. Positions and texture
 * coordinates come from the same 0..1 fractions, so a partly filled picture is cut rather than
 * squeezed. A model notes how many batches precede it, which places it between the pictures drawn
 * before and after.
 */
#include "engine/ui/Picture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

std::shared_ptr<Sprite> Sprite::Whole(TexturePtr texture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->texture = std::move(texture);
  return sprite;
}

// A region {64, 0, 32, 32} in a 128 by 64 texture gives {0.5, 0, 0.25, 0.5}.
OverlayRect Sprite::uv() const {
  if (!texture || texture->width() <= 0 || region.width <= 0 || region.height <= 0)
    return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {region.x / w, region.y / h, region.width / w, region.height / h};
}

namespace {
// The point where a ray from the rectangle's centre at angle (radians, clockwise from up)
// leaves the rectangle, as fractions 0..1 of its size.
Vector2 EdgePoint(float angle) {
  float dx = std::sin(angle), dy = std::cos(angle);
  // Scales the direction until its longer component is 0.5: at 45 degrees both are about 0.707, so
  // t is about 0.707 and the point is the corner (1, 1). The longer component never drops below
  // that, so the division is defined.
  float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}
}  // namespace

void Picture::Draw(UiDrawContext& c) {
  OverlayRect r = c.rect.screenRect();
  if (r.width <= 0 || r.height <= 0) return;
  const Texture* texture = sprite ? sprite->texture.get() : nullptr;
  OverlayRect uv = sprite ? sprite->uv() : OverlayRect{0, 0, 1, 1};
  Color col = DrawColor(c);
  if (col.a <= 0) return;
  float fill = Mathf::Clamp01(fillAmount);
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // fractions of the rectangle
  switch (fillMethod) {
    case FillMethod::None:
      break;
    // A fill of 0.25 leaves x from 0 to 0.25, or from 0.75 to 1 when reversed.
    case FillMethod::Horizontal:
      (fillReversed ? x0 : x1) = fillReversed ? 1 - fill : fill;
      break;
    case FillMethod::Vertical:
      (fillReversed ? y0 : y1) = fillReversed ? 1 - fill : fill;
      break;
    case FillMethod::Radial360: {
      if (fill <= 0) return;
      // A fan of triangles from the centre, split at the corners so each edge stays straight.
      auto vertex = [&](Vector2 f) {
        return OverlayVertex{{r.x + f.x * r.width, r.y + f.y * r.height},
                             {uv.x + f.x * uv.width, uv.y + f.y * uv.height},
                             col};
      };
      float total = fill * 2 * Mathf::PI;
      float sign = fillReversed ? -1.0f : 1.0f;
      c.overlay.Batch(texture, c.clipped, c.clip);
      const float quarter = Mathf::PI / 2;
      // Angles of the top middle, the four corners and the top middle again. A fill of 0.5 gives
      // 180 degrees, drawn as 0 to 45, 45 to 135 and 135 to 180.
      const float bounds[6] = {
          0, quarter / 2, quarter * 1.5f, quarter * 2.5f, quarter * 3.5f, quarter * 4};
      for (int k = 0; k < 5 && bounds[k] < total; ++k) {
        float end = std::min(total, bounds[k + 1]);
        OverlayVertex tri[3] = {vertex({0.5f, 0.5f}), vertex(EdgePoint(sign * bounds[k])),
                                vertex(EdgePoint(sign * end))};
        c.overlay.Triangle(tri);
      }
      return;
    }
  }
  if (x1 <= x0 || y1 <= y0) return;
  // A picture turned about its view axis (a pointing arrow) turns about its rectangle's centre.
  float turn = transform->localEulerAngles().z;
  // The remainder makes a full 360 degrees count as no turn. Only unfilled pictures are turned.
  if (fillMethod == FillMethod::None && std::fabs(std::remainder(turn, 360.0f)) > 0.01f) {
    float a = turn * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
    Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    auto corner = [&](float fx, float fy) {
      // Offsets are turned in pixels, not fractions, so a rectangle that is not square keeps its
      // shape.
      float dx = (fx - 0.5f) * r.width, dy = (fy - 0.5f) * r.height;
      return OverlayVertex{{centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs},
                           {uv.x + fx * uv.width, uv.y + fy * uv.height},
                           col};
    };
    const OverlayVertex corners[4] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
    c.overlay.Batch(texture, c.clipped, c.clip);
    c.overlay.Quad(corners);
    return;
  }
  AddQuad(c, texture, r.x + x0 * r.width, r.y + y0 * r.height, r.x + x1 * r.width,
          r.y + y1 * r.height, uv.x + x0 * uv.width, uv.y + y0 * uv.height, uv.x + x1 * uv.width,
          uv.y + y1 * uv.height, col, col);
}

void RawPicture::Draw(UiDrawContext& c) {
  OverlayRect r = c.rect.screenRect();
  Color col = DrawColor(c);
  // Picture without a sprite still draws a plain rectangle; without a texture this draws nothing.
  if (!texture || col.a <= 0) return;
  AddQuad(c, texture.get(), r.x, r.y, r.x + r.width, r.y + r.height, uvRect.x, uvRect.y,
          uvRect.x + uvRect.width, uvRect.y + uvRect.height, col, col);
}

void ModelView::Draw(UiDrawContext& c) {
  GameObject* shown = model.Get();
  if (!shown) return;
  OverlayModel m;
  m.model = shown;
  m.rect = c.rect.screenRect();
  m.clipped = c.clipped;
  m.clip = c.clip;
  // With three batches so far this is 3, and the empty batch pushed below takes index 3.
  m.afterBatch = static_cast<uint32_t>(c.overlay.batches.size());
  m.cameraDistance = cameraDistance;
  m.fieldOfView = fieldOfView;
  c.overlay.models.push_back(m);
  // Whatever is drawn next starts a new batch, so it lands over the model.
  c.overlay.batches.push_back(
      {nullptr, c.clipped, c.clip, static_cast<uint32_t>(c.overlay.indices.size()), 0});
}
