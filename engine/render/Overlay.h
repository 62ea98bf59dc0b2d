#pragma once
// The 2D layer drawn over the 3D scene: the UI fills it each frame with triangles in screen
// pixels (origin lower left, y up), grouped in batches that share a texture and a clip rectangle.
// The renderer draws the batches in order after the cameras.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class Texture;
class GameObject;

struct OverlayVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct OverlayRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct OverlayBatch {
  const Texture* texture = nullptr;  // nullptr draws the vertex colours alone
  bool clipped = false;
  OverlayRect clip;  // in screen pixels when clipped
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// A 3D model the UI wants drawn inside a rectangle (hero and board thumbnails in lists). The
// renderer draws it after the batches before afterBatch, with its own camera looking at the
// model, into rect, cut to clip.
struct OverlayModel {
  const GameObject* model = nullptr;
  OverlayRect rect;
  bool clipped = false;
  OverlayRect clip;
  uint32_t afterBatch = 0;  // number of batches drawn before it
  float cameraDistance = 3;
  float fieldOfView = 30;
};

class Overlay {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    models.clear();
  }
  // Starts a new batch unless the last one has the same texture and clip.
  OverlayBatch& Batch(const Texture* texture, bool clipped, OverlayRect clip);
  // Appends a quad (corners lower-left, lower-right, upper-right, upper-left) to the current batch.
  void Quad(const OverlayVertex corners[4]);
  // Appends one triangle to the current batch (radial fills).
  void Triangle(const OverlayVertex corners[3]);

  std::vector<OverlayVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<OverlayBatch> batches;
  std::vector<OverlayModel> models;

  // The overlay of the running game.
  static Overlay& Main();
};

inline OverlayBatch& Overlay::Batch(const Texture* texture, bool clipped, OverlayRect clip) {
  if (!batches.empty()) {
    OverlayBatch& last = batches.back();
    bool sameClip =
        last.clipped == clipped &&
        (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y &&
                      last.clip.width == clip.width && last.clip.height == clip.height));
    if (last.texture == texture && sameClip) return last;
  }
  batches.push_back({texture, clipped, clip, static_cast<uint32_t>(indices.size()), 0});
  return batches.back();
}

inline void Overlay::Quad(const OverlayVertex corners[4]) {
  if (batches.empty()) Batch(nullptr, false, {});
  uint32_t base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back(corners[i]);
  const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
  for (uint32_t o : order) indices.push_back(base + o);
  batches.back().indexCount += 6;
}

inline void Overlay::Triangle(const OverlayVertex corners[3]) {
  if (batches.empty()) Batch(nullptr, false, {});
  uint32_t base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 3; ++i) {
    vertices.push_back(corners[i]);
    indices.push_back(base + i);
  }
  batches.back().indexCount += 3;
}

inline Overlay& Overlay::Main() {
  static Overlay overlay;
  return overlay;
}
