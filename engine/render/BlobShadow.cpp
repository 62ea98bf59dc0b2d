/*
 * Makes soft round shadows from one quad and one material, each built on first use and then
 * shared, so a change to either shows on every shadow. Create adds only an object, scaled to size,
 * with a renderer for the two.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

const MeshPtr& BlobShadow::FlatQuad() {
  static MeshPtr quad = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "ShadowQuad";
    m->vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    m->normals.assign(4, Vector3::up());
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Counter-clockwise seen from above.
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
  }();
  return quad;
}

Image BlobShadow::Disc(int size, float opacity) {
  Image image = Image::Filled(size, size, 0, 0, 0, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres mapped to -1..1, so the disc is symmetric: at size 64, x = 0 gives
      // -0.984 and x = 63 gives 0.984.
      float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      // Corners lie beyond radius 1; the clamp keeps them fully clear.
      float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      // Smoothstep eases both ends: a = 0.5 weighs 0.25 * 2 = 0.5, so opacity 0.6 stores 77.
      // Opacity must stay within 0..1 to fit the byte.
      image.Pixel(x, y)[3] = static_cast<uint8_t>(std::lround(255 * opacity * a * a * (3 - 2 * a)));
    }
  return image;
}

const MaterialPtr& BlobShadow::SharedMaterial() {
  static MaterialPtr material = [] {
    auto m = std::make_shared<Material>("BlobShadow", Color::white());
    m->mainTexture = std::make_shared<Texture>(Disc(64, 0.6f), "BlobShadow");
    m->lit = false;
    m->transparent = true;
    return m;
  }();
  return material;
}

GameObject* BlobShadow::Create(Transform* parent, float size) {
  GameObject* g = GameObject::Create("BlobShadow", parent);
  g->transform->localScale = {size, 1, size};
  g->AddComponent<MeshRenderer>(FlatQuad(), SharedMaterial());
  return g;
}
