/*
 * Paints an overlay's triangles into an image on the CPU. Draw walks the batches in order and
 * hands each index triple to Triangle, which orients it, finds the pixels whose centres it covers,
 * and blends vertex colour times texture over them. Later batches therefore land on top of earlier
 * ones. Edge supplies both the inside test and the interpolation weights, and OwnsEdge settles
 * pixels on shared edges. Models recorded in the overlay are not painted, and indices are expected
 * to point into the vertex list.
 */
#include "OverlayRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION

namespace {
// Twice the signed area of triangle a, b, p: positive when p lies to the left of the way from a to
// b with y up, zero on the line. For (0,0), (1,0), (0,1) it is 1.
float Edge(Vector2 a, Vector2 b, Vector2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Takes the nearest texel without filtering. An alpha-only texture gives white with its coverage
// as alpha, so the vertex colour tints it; no texture or an empty image gives plain white, which
// leaves the vertex colour unchanged. Clamping keeps uv = 1 inside: on 8 texels it would be index
// 8 and becomes 7.
Color Sample(const Texture* texture, Vector2 uv) {
  if (texture && texture->alphaOnly()) {
    int w = texture->width(), h = texture->height();
    int x = std::clamp(static_cast<int>(uv.x * w), 0, w - 1);
    int y = std::clamp(static_cast<int>(uv.y * h), 0, h - 1);
    return Color::FromBytes(255, 255, 255, texture->coverage()[static_cast<size_t>(y) * w + x]);
  }
  if (!texture || texture->image().empty()) return Color::white();
  const Image& image = texture->image();
  int x = std::clamp(static_cast<int>(uv.x * image.width), 0, image.width - 1);
  int y = std::clamp(static_cast<int>(uv.y * image.height), 0, image.height - 1);
  const uint8_t* p = image.Pixel(x, y);
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// Pixels exactly on an edge shared by two triangles belong to one of them only.
bool OwnsEdge(Vector2 from, Vector2 to) {
  // Two triangles wound the same way run along their shared edge in opposite directions, so both
  // differences change sign and exactly one side passes. Without this a half-transparent quad
  // would be blended twice along its diagonal.
  float dx = to.x - from.x, dy = to.y - from.y;
  return dy < 0 || (dy == 0 && dx < 0);
}

void Triangle(const OverlayVertex& a, const OverlayVertex& first, const OverlayVertex& second,
              const OverlayBatch& batch, Image& target) {
  float area = Edge(a.position, first.position, second.position);
  // Triangles with almost no area cover nothing worth drawing, and the weights below divide by
  // this value.
  if (std::fabs(area) < 1e-6f) return;
  // Counter-clockwise from here on.
  const OverlayVertex& b = area > 0 ? first : second;
  const OverlayVertex& c = area > 0 ? second : first;
  area = std::fabs(area);
  // Each flag is named for the corner opposite its edge, like the weights: ownA and wa belong to
  // the edge from b to c.
  bool ownA = OwnsEdge(b.position, c.position), ownB = OwnsEdge(c.position, a.position),
       ownC = OwnsEdge(a.position, b.position);
  float minX = std::min({a.position.x, b.position.x, c.position.x});
  float maxX = std::max({a.position.x, b.position.x, c.position.x});
  float minY = std::min({a.position.y, b.position.y, c.position.y});
  float maxY = std::max({a.position.y, b.position.y, c.position.y});
  // Narrowing the bounding box to the clip saves work; if they do not meet, the minimum passes the
  // maximum. The exact cut is made per pixel below, because rounding outwards can let in an extra
  // row or column.
  if (batch.clipped) {
    minX = std::max(minX, batch.clip.x);
    minY = std::max(minY, batch.clip.y);
    maxX = std::min(maxX, batch.clip.x + batch.clip.width);
    maxY = std::min(maxY, batch.clip.y + batch.clip.height);
  }
  int x0 = std::max(0, static_cast<int>(std::floor(minX))),
      x1 = std::min(target.width - 1, static_cast<int>(std::ceil(maxX)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY))),
      y1 = std::min(target.height - 1, static_cast<int>(std::ceil(maxY)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Coverage is decided at the pixel's centre. The clip is half open: for x 10..15, centres
      // 10.5 to 14.5 pass and 15.5 does not, so adjoining clips never share a pixel.
      Vector2 p(x + 0.5f, y + 0.5f);
      if (batch.clipped &&
          !(p.x >= batch.clip.x && p.y >= batch.clip.y && p.x < batch.clip.x + batch.clip.width &&
            p.y < batch.clip.y + batch.clip.height))
        continue;
      float wa = Edge(b.position, c.position, p) / area;
      float wb = Edge(c.position, a.position, p) / area;
      float wc = 1 - wa - wb;
      // The third edge is tested by its own value and not by wc, whose subtraction carries
      // rounding error; the comparison with zero below needs the edge value itself.
      float ec = Edge(a.position, b.position, p);
      if (wa < 0 || wb < 0 || ec < 0) continue;
      if ((wa == 0 && !ownA) || (wb == 0 && !ownB) || (ec == 0 && !ownC)) continue;
      Vector2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
      Color vc = a.color * wa + b.color * wb + c.color * wc;
      Color tex = Sample(batch.texture, uv);
      float alpha = Mathf::Clamp01(vc.a * tex.a);
      uint8_t* d = target.Pixel(x, y);
      float src[3] = {vc.r * tex.r, vc.g * tex.g, vc.b * tex.b};
      // Blends source over destination: full red at alpha 0.5 over 51 gives 127.5 + 25.5 = 153.
      // Colour is clamped before it is weighted by alpha.
      for (int k = 0; k < 3; ++k)
        d[k] = static_cast<uint8_t>(
            std::lround(Mathf::Clamp01(src[k]) * 255 * alpha + d[k] * (1 - alpha)));
      // Alpha builds up as coverage, so an opaque target stays at 255 whatever is drawn on it.
      d[3] = static_cast<uint8_t>(std::lround(alpha * 255 + d[3] * (1 - alpha)));
    }
}
}  // namespace

void OverlayRasterizer::Draw(const Overlay& overlay, Image& target) {
  for (const OverlayBatch& batch : overlay.batches)
    for (uint32_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount + 1; i += 3) {
      // Stops this batch when a triangle would read past the end of the index list; the batches
      // after it are still tried.
      if (i + 2 >= overlay.indices.size()) break;
      Triangle(overlay.vertices[overlay.indices[i]], overlay.vertices[overlay.indices[i + 1]],
               overlay.vertices[overlay.indices[i + 2]], batch, target);
    }
}

bool OverlayRasterizer::WritePng(const Image& image, const std::string& path, std::string& error) {
  // The comma sets the message first and then yields false as the result.
  if (image.empty()) return error = "empty picture", false;
  return PngFile::Write(path, image, error);
}
