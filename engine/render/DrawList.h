#pragma once
// The CPU half of drawing: what the active cameras see this frame, culled and sorted into
// instanced batches. A batch is one draw call: every visible renderer with the same mesh,
// texture and shading flags, each instance with its own placement and material colour.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class World;
class Camera;
class Light;
class Mesh;
class Texture;
class MeshRenderer;
class CurvedWorld;

// How a batch is drawn; the first four choose the program.
inline constexpr uint32_t kDrawLit = 1;
inline constexpr uint32_t kDrawFog = 2;
inline constexpr uint32_t kDrawCurved = 4;
inline constexpr uint32_t kDrawTextured = 8;
inline constexpr uint32_t kDrawTransparent = 16;
inline constexpr uint32_t kDrawMirrored = 32;  // a negative scale turns the winding round

// Everything drawable in the loaded scenes, active objects only, in scene order.
struct SceneContents {
  std::vector<Camera*> cameras;  // sorted by depth, ties in scene order
  std::vector<MeshRenderer*> renderers;
  Light* light = nullptr;  // the first active one
  void Collect(World& world);
};

struct RenderView {
  Matrix4x4 view, projection, viewProjection;
  Vector3 position;
  int cullingMask = ~0;
  bool curved = false;
  // The camera's matrices for a target of width x height pixels. +x is right on screen.
  static RenderView Of(const Camera& camera, int width, int height, const CurvedWorld* curve);
  // A perspective view from position, looking along rotation's forward (+z).
  static RenderView Looking(Vector3 position, Quaternion rotation, float fieldOfView, float aspect,
                            float nearPlane, float farPlane);

 private:
  void SetView(Vector3 position, Quaternion rotation);
  void SetPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
};

struct DrawBatch {
  const Mesh* mesh;
  const Texture* texture;
  uint32_t flags;
  uint32_t firstInstance;
  uint32_t instanceCount;
  float nearest;  // squared distance from the view to its nearest instance
};

struct DrawList {
  static constexpr int kInstanceFloats = 20;  // model matrix columns, then the colour
  std::vector<float> instances;
  // Opaque batches are drawn near to far, by their nearest instance, so that the depth test
  // rejects what lies behind before it is shaded; transparent ones are far to near.
  std::vector<DrawBatch> opaque, transparent;

  // With fog on, a fogged renderer wholly beyond fogEnd (depth along the view) would be drawn in
  // the fog's colour alone and is left out; fogEnd 0 keeps everything.
  void Build(const RenderView& view, const std::vector<MeshRenderer*>& renderers,
             const CurvedWorld* curve, bool fogOn, float fogEnd = 0);
  size_t DrawCalls() const { return opaque.size() + transparent.size(); }

 private:
  struct Item {
    const Mesh* mesh;
    const Texture* texture;
    uint32_t flags;
    float distance;
    uint32_t order;  // scene order, which breaks ties
    Matrix4x4 model;
    Color color;
  };
  void Emit(std::vector<Item>& items, std::vector<DrawBatch>& out);
  std::vector<Item> opaqueItems_, transparentItems_;
};

// Applies projection * point with the perspective divide (x, y, z in -1..1 when visible).
Vector3 ProjectPoint(const Matrix4x4& m, Vector3 p, float* w = nullptr);
