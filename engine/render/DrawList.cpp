/*
 * Turns the loaded scenes into draw batches in steps that run in order. Collect walks the object
 * trees and keeps raw pointers to the cameras, the drawable renderers and the first light; a
 * RenderView then holds the matrices of one viewpoint; Build culls the renderers against that
 * view, sorts what is left and emits batches. Batches refer to ranges of the one shared instances
 * array, so they hold only until the next Build. The collected pointers are borrowed, so Collect
 * has to run again once objects have gone away.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RenderPoses.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CurvedWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace {
void CollectTree(const Transform* t, SceneContents& out) {
  const GameObject& g = *t->gameObject;
  // Returning here prunes the whole subtree, so children of an inactive or destroyed object are
  // not visited.
  if (!g.activeInHierarchy() || g.IsDestroyed()) return;
  for (const auto& c : g.components()) {
    if (!c->enabled()) continue;
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
      // Build dereferences mesh and material without a check and relies on this filter.
      if (r->mesh && r->material) out.renderers.push_back(r);
    } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
      out.cameras.push_back(cam);
    } else if (auto* light = dynamic_cast<Light*>(c.get())) {
      if (!out.light) out.light = light;
    }
  }
  for (const Transform* child : t->children()) CollectTree(child, out);
}

struct Plane {
  float a, b, c, d;
  float Distance(Vector3 p) const { return a * p.x + b * p.y + c * p.z + d; }
};

// The six planes of the view volume, pointing inwards (rows of the matrix added and subtracted).
void FrustumPlanes(const Matrix4x4& m, Plane planes[6]) {
  // planes[0] comes from w + x >= 0 and planes[1] from w - x >= 0; y and z follow in the same way.
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) {
      float sign = s == 0 ? 1.0f : -1.0f;
      Plane& p = planes[i * 2 + s];
      p = {m.At(3, 0) + sign * m.At(i, 0), m.At(3, 1) + sign * m.At(i, 1),
           m.At(3, 2) + sign * m.At(i, 2), m.At(3, 3) + sign * m.At(i, 3)};
      // Unit normals make Distance a length in world units, which SphereVisible needs to compare
      // it with a radius.
      float n = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
      if (n > 0) p = {p.a / n, p.b / n, p.c / n, p.d / n};
    }
}

// Rejects only a sphere wholly behind one plane, so one near a corner of the volume can pass
// although it is out of view.
bool SphereVisible(const Plane planes[6], Vector3 center, float radius) {
  for (int i = 0; i < 6; ++i)
    if (planes[i].Distance(center) < -radius) return false;
  return true;
}

float ColumnLength(const Matrix4x4& m, int col) {
  return std::sqrt(m.At(0, col) * m.At(0, col) + m.At(1, col) * m.At(1, col) +
                   m.At(2, col) * m.At(2, col));
}
// Covers the upper 3x3 part. The sign is negative when an odd number of axes is flipped: scale
// (-1, 1, 1) mirrors, (-1, -1, 1) does not.
float Determinant(const Matrix4x4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}
}  // namespace

void SceneContents::Collect(World& world) {
  cameras.clear();
  renderers.clear();
  light = nullptr;
  // The active scene goes first, so its light wins over one in the persistent scene.
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
    for (const Transform* root : scene->roots) CollectTree(root, *this);
  // Insertion sort: few cameras, ties stay in scene order, and nothing is allocated.
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
      std::swap(cameras[j], cameras[j - 1]);
}

// With a perspective view, w is the depth ahead of the camera. Points behind it get a negative w
// and the divide flips them, which callers can detect through wOut. A w of 0 returns the undivided
// values.
Vector3 ProjectPoint(const Matrix4x4& m, Vector3 p, float* wOut) {
  float x = m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3);
  float y = m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3);
  float z = m.At(2, 0) * p.x + m.At(2, 1) * p.y + m.At(2, 2) * p.z + m.At(2, 3);
  float w = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
  if (wOut) *wOut = w;
  return w != 0 ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

void RenderView::SetView(Vector3 at, Quaternion q) {
  Vector3 r = q * Vector3::right(), u = q * Vector3::up(), f = q * Vector3::forward();
  position = at;
  // The camera looks along its forward (+z); clip space looks along -z, so forward is negated.
  // With right and up kept, +x stays to the right on screen.
  Vector3 rows[3] = {r, u, -f};
  for (int i = 0; i < 3; ++i) {
    view.At(i, 0) = rows[i].x;
    view.At(i, 1) = rows[i].y;
    view.At(i, 2) = rows[i].z;
    // Moves the camera to the origin. Unrotated at z = -10, the third row gets -10 here, so the
    // world origin lands at view z -10, which is 10 units ahead.
    view.At(i, 3) = -Vector3::Dot(rows[i], position);
  }
}

void RenderView::SetPerspective(float fieldOfView, float aspect, float n, float fa) {
  // The clamp keeps the tangent finite and above zero; 60 degrees gives a focal of about 1.73.
  float focal = 1.0f / std::tan(0.5f * Mathf::Clamp(fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad);
  Matrix4x4& p = projection;
  p.At(0, 0) = focal / aspect;
  p.At(1, 1) = focal;
  // Together with w = -z from the row below, this maps view z -n to -1 and -fa to 1.
  p.At(2, 2) = (fa + n) / (n - fa);
  p.At(2, 3) = 2 * fa * n / (n - fa);
  p.At(3, 2) = -1;
  p.At(3, 3) = 0;
}

RenderView RenderView::Of(const Camera& camera, int width, int height, const CurvedWorld* curve) {
  RenderView v;
  const Transform& t = *camera.transform;
  v.SetView(t.position(), t.rotation());
  float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
  // Keeps the far plane beyond the near one, since both projections divide by their difference.
  float n = std::max(camera.nearClipPlane, 1e-4f), fa = std::max(camera.farClipPlane, n + 1e-3f);
  if (camera.orthographic) {
    Matrix4x4& p = v.projection;
    // A size of 5 at aspect 2 shows 10 units to either side, so x = 10 maps to 1.
    float top = camera.orthographicSize, right = top * aspect;
    p.At(0, 0) = 1 / right;
    p.At(1, 1) = 1 / top;
    p.At(2, 2) = -2 / (fa - n);
    p.At(2, 3) = -(fa + n) / (fa - n);
  } else {
    v.SetPerspective(camera.fieldOfView, aspect, n, fa);
  }
  v.viewProjection = v.projection * v.view;
  v.cullingMask = camera.cullingMask;
  v.curved = curve != nullptr;
  return v;
}

RenderView RenderView::Looking(Vector3 position, Quaternion rotation, float fieldOfView,
                               float aspect, float nearPlane, float farPlane) {
  RenderView v;
  v.SetView(position, rotation);
  v.SetPerspective(fieldOfView, aspect > 0 ? aspect : 1.0f, std::max(nearPlane, 1e-4f),
                   std::max(farPlane, nearPlane + 1e-3f));
  v.viewProjection = v.projection * v.view;
  return v;
}

void DrawList::Build(const RenderView& view, const std::vector<MeshRenderer*>& renderers,
                     const CurvedWorld* curve, bool fogOn, float fogEnd) {
  instances.clear();
  opaque.clear();
  transparent.clear();
  opaqueItems_.clear();
  transparentItems_.clear();
  Plane planes[6];
  FrustumPlanes(view.viewProjection, planes);
  for (MeshRenderer* r : renderers) {
    // Masking with 31 keeps the shift inside the 32-bit mask; layer 5 tests the bit worth 32.
    if (!(view.cullingMask & (1 << (r->gameObject->layer & 31)))) continue;
    const Mesh& mesh = *r->mesh;
    const Material& mat = *r->material;
    if (mesh.indices.empty()) continue;
    Matrix4x4 model = r->transform->localToWorldMatrix();
    if (Vector3 shift = RenderPoses::DrawOffset(*r->transform); shift != Vector3{})
      model = Matrix4x4::TRS(shift, Quaternion::identity(), {1, 1, 1}) * model;
    Vector3 lo, hi;
    mesh.CachedBounds(lo, hi);
    Vector3 center = model.MultiplyPoint((lo + hi) * 0.5f);
    // The largest axis scale keeps the sphere around the box under uneven scaling: a 2 x 2 x 2 box
    // scaled by (1, 3, 1) gets a radius of 1.73 * 3, about 5.2.
    float scale =
        std::max({ColumnLength(model, 0), ColumnLength(model, 1), ColumnLength(model, 2)});
    float radius = (hi - lo).magnitude() * 0.5f * scale;
    bool curved = mat.curved && curve;
    if (curved) {
      // Cull where the bend puts the object, widened by how much the bend varies across it.
      auto offset = [&](Vector3 p) { return curve->Bend(p, view.position) - p; };
      Vector3 shift = offset(center);
      // The bend grows with the square of the distance, so the far side shifts most. With bendX 1,
      // no bias and a centre 100 ahead, a radius of 10 gains 12.1 - 10 = 2.1.
      radius += (offset(center + Vector3{0, 0, radius}) - shift).magnitude();
      center += shift;
    }
    if (!SphereVisible(planes, center, radius)) continue;
    // Hidden by the fog: its nearest point is past the fog's end.
    if (fogOn && mat.fog && fogEnd > 0 && -view.view.MultiplyPoint(center).z - radius > fogEnd)
      continue;
    uint32_t flags = (mat.lit ? kDrawLit : 0) | (mat.fog && fogOn ? kDrawFog : 0) |
                     (curved ? kDrawCurved : 0) | (mat.mainTexture ? kDrawTextured : 0) |
                     (mat.transparent ? kDrawTransparent : 0) |
                     (Determinant(model) < 0 ? kDrawMirrored : 0);
    auto& items = mat.transparent ? transparentItems_ : opaqueItems_;
    // The distance is squared and measured to the bent centre, while the stored model matrix stays
    // unbent.
    items.push_back({&mesh, mat.mainTexture.get(), flags, (center - view.position).sqrMagnitude(),
                     static_cast<uint32_t>(items.size()), model, mat.color});
  }
  // Opaque: grouped by state into batches, near to far inside a group so the depth test rejects
  // early.
  std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
    if (a.flags != b.flags) return a.flags < b.flags;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.distance != b.distance) return a.distance < b.distance;
    // std::sort is not stable, so scene order settles the ties and the result is the same from
    // frame to frame.
    return a.order < b.order;
  });
  // Transparent: far to near, so that what is behind shows through.
  std::sort(transparentItems_.begin(), transparentItems_.end(), [](const Item& a, const Item& b) {
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  });
  // Both calls append to the same instances array. Sorting the batches afterwards moves no
  // instance data, so firstInstance still finds it.
  Emit(opaqueItems_, opaque);
  Emit(transparentItems_, transparent);
  // The first instance of each opaque batch is its nearest; the index keeps ties in order.
  std::sort(opaque.begin(), opaque.end(), [](const DrawBatch& a, const DrawBatch& b) {
    if (a.nearest != b.nearest) return a.nearest < b.nearest;
    return a.firstInstance < b.firstInstance;
  });
}

// Merges neighbours only: transparent items that alternate A, B, A become three batches, which
// preserves their far-to-near order.
void DrawList::Emit(std::vector<Item>& items, std::vector<DrawBatch>& out) {
  for (const Item& item : items) {
    uint32_t index = static_cast<uint32_t>(instances.size() / kInstanceFloats);
    instances.insert(instances.end(), item.model.m, item.model.m + 16);
    instances.insert(instances.end(), {item.color.r, item.color.g, item.color.b, item.color.a});
    if (!out.empty()) {
      DrawBatch& last = out.back();
      if (last.mesh == item.mesh && last.texture == item.texture && last.flags == item.flags) {
        ++last.instanceCount;
        continue;
      }
    }
    out.push_back({item.mesh, item.texture, item.flags, index, 1, item.distance});
  }
}
