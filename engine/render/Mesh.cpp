/*
 * Builds the primitive meshes and works out normals and bounds. Flat-sided shapes are put together
 * from AddQuad and AddTriangle, which give each face its own vertices, so the edges stay sharp.
 * Round shapes only describe a profile; Revolve sweeps it around y, and RecalculateNormals smooths
 * the result over shared vertices. CachedBounds relies on the version counter to know when to
 * measure again.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GpuRelease.h"

namespace {
// The corners must run so that (b - a) x (c - a) points along normal; nothing checks the two
// against each other. With 4 vertices already in m, base is 4 and the indices are 4, 5, 6, 4, 6,
// 7.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (Vector3 v : {a, b, c, d}) {
    m.vertices.push_back(v);
    m.normals.push_back(normal);
  }
  m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangle(Mesh& m, Vector3 a, Vector3 b, Vector3 c) {
  Vector3 n = Vector3::Cross(b - a, c - a).normalized();
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (Vector3 v : {a, b, c}) {
    m.vertices.push_back(v);
    m.normals.push_back(n);
  }
  m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {0.5f, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A surface of revolution around y from a profile of (radius, height) points, bottom to top.
MeshPtr Revolve(const std::string& name, const std::vector<Vector2>& profile, int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  segments = std::max(segments, 3);
  int rings = static_cast<int>(profile.size());
  for (int r = 0; r < rings; ++r) {
    // The last column lies on the first but has u = 1 instead of 0; sharing one column would
    // squeeze the whole texture backwards into the last segment.
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * Mathf::PI * s / segments;
      float x = std::sin(a), z = std::cos(a);
      Vector3 p{profile[r].x * x, profile[r].y, profile[r].x * z};
      m->vertices.push_back(p);
      m->uv.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / (rings - 1)});
    }
  }
  // A repeated profile point (a hard edge) makes a band of no area, and a ring on the axis a
  // point: their triangles would draw nothing and only cost the renderer, so they are left out.
  for (int r = 0; r + 1 < rings; ++r) {
    if (profile[r] == profile[r + 1]) continue;
    for (int s = 0; s < segments; ++s) {
      uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
      // Outward faces wind counter-clockwise, as on the box.
      if (profile[r].x != 0) m->indices.insert(m->indices.end(), {a, a + 1, b});
      if (profile[r + 1].x != 0) m->indices.insert(m->indices.end(), {a + 1, b + 1, b});
    }
  }
  m->RecalculateNormals();
  return m;
}
}  // namespace

// The cross products are added unnormalised: their length is twice the triangle's area, so large
// faces weigh more in a shared vertex's normal. A hard edge therefore needs separate vertices for
// its two sides. One or two leftover indices are ignored.
void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a);
    for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
  MarkChanged();
}

// Copies of a mesh carry the same gpuHandle, so only the owner pointer tells their entries apart.
// The mesh is gone once this returns: the pointer is an identity, not something to read through.
Mesh::~Mesh() {
  GpuRelease::Mesh(gpuHandle, this);
}

void Mesh::CachedBounds(Vector3& min, Vector3& max) const {
  // boundsVersion_ starts at 0 and version_ at 1, so the first call measures. Vertices edited
  // without MarkChanged keep giving the old box.
  if (boundsVersion_ != version_) {
    boundsMin_ = boundsMin();
    boundsMax_ = boundsMax();
    boundsVersion_ = version_;
  }
  min = boundsMin_;
  max = boundsMax_;
}

Vector3 Mesh::boundsMin() const {
  if (vertices.empty()) return {};
  Vector3 r = vertices[0];
  for (Vector3 v : vertices) r = {std::min(r.x, v.x), std::min(r.y, v.y), std::min(r.z, v.z)};
  return r;
}

Vector3 Mesh::boundsMax() const {
  if (vertices.empty()) return {};
  Vector3 r = vertices[0];
  for (Vector3 v : vertices) r = {std::max(r.x, v.x), std::max(r.y, v.y), std::max(r.z, v.z)};
  return r;
}

MeshPtr Mesh::Box(Vector3 size) {
  auto m = std::make_shared<Mesh>();
  m->name = "Box";
  Vector3 h = size * 0.5f;
  // Counter-clockwise seen from outside, in a frame where +z is ahead and +x is right.
  AddQuad(*m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
  AddQuad(*m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z},
          {0, 0, -1});
  AddQuad(*m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
  AddQuad(*m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z},
          {-1, 0, 0});
  AddQuad(*m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
  AddQuad(*m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
          {0, -1, 0});
  return m;
}

MeshPtr Mesh::Quad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  float w = width * 0.5f, h = height * 0.5f;
  AddQuad(*m, {w, -h, 0}, {-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {0, 0, -1});
  return m;
}

// The rim points are doubled so that cap and wall get separate vertices and their normals are not
// averaged. With 12 segments that makes 12 triangles for each cap and 24 for the wall.
MeshPtr Mesh::Cylinder(float radius, float height, int segments) {
  float h = height * 0.5f;
  auto m =
      Revolve("Cylinder", {{0, -h}, {radius, -h}, {radius, -h}, {radius, h}, {radius, h}, {0, h}},
              segments);
  return m;
}

MeshPtr Mesh::Sphere(float radius, int rings, int segments) {
  std::vector<Vector2> profile;
  rings = std::max(rings, 3);
  for (int r = 0; r <= rings; ++r) {
    float a = Mathf::PI * r / rings;
    // The poles exactly on the axis, where sin(pi) in floats is not quite 0.
    float across = r == 0 || r == rings ? 0 : radius * std::sin(a);
    profile.push_back({across, -radius * std::cos(a)});
  }
  auto m = Revolve("Sphere", profile, segments);
  return m;
}

MeshPtr Mesh::Capsule(float radius, float height, int segments) {
  // Half the straight part: radius 0.5 and height 2 give 0.5, with the caps reaching y = -1 and 1.
  // A height below twice the radius gives 0, and the shape stays two radii tall.
  float half = std::max(height * 0.5f - radius, 0.0f);
  std::vector<Vector2> profile;
  const int cap = 4;
  for (int r = 0; r <= cap; ++r) {
    float a = 0.5f * Mathf::PI * r / cap;
    profile.push_back({radius * std::sin(a), -half - radius * std::cos(a)});
  }
  for (int r = 0; r <= cap; ++r) {
    float a = 0.5f * Mathf::PI * r / cap;
    // The top point is set to exactly 0 because cos(pi/2) in floats is not, and Revolve leaves out
    // the empty triangles only for an exact 0.
    profile.push_back({r == cap ? 0 : radius * std::cos(a), half + radius * std::sin(a)});
  }
  return Revolve("Capsule", profile, segments);
}

MeshPtr Mesh::Wedge(Vector3 size) {
  auto m = std::make_shared<Mesh>();
  m->name = "Wedge";
  Vector3 h = size * 0.5f;
  Vector3 bl{-h.x, -h.y, -h.z}, br{h.x, -h.y, -h.z};  // low front edge
  Vector3 bl2{-h.x, -h.y, h.z}, br2{h.x, -h.y, h.z};  // back bottom
  Vector3 tl{-h.x, h.y, h.z}, tr{h.x, h.y, h.z};      // high back edge
  // Every face counter-clockwise seen from outside, as on the box.
  AddQuad(*m, bl, tl, tr, br, Vector3::Cross(tl - bl, br - bl).normalized());  // slope
  AddQuad(*m, bl2, br2, tr, tl, {0, 0, 1});                                    // back
  AddQuad(*m, bl, br, br2, bl2, {0, -1, 0});                                   // bottom
  AddTriangle(*m, br, tr, br2);                                                // right side
  AddTriangle(*m, bl2, tl, bl);                                                // left side
  return m;
}
