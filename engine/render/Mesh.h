#pragma once
// Triangle meshes built from vertex data or from primitives. Primitives are centred on the
// origin (the wedge's slope rises toward +z); the unit box matches the unit box colliders.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh&) = default;
  Mesh& operator=(const Mesh&) = default;
  ~Mesh();

  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;  // optional per-vertex tint, multiplied with the material colour
  std::vector<uint32_t> indices;

  // Call after changing the data so that a GPU copy is refreshed.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  void RecalculateNormals();
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;
  // The bounds, cached until the data is marked changed (the renderer culls with them).
  void CachedBounds(Vector3& min, Vector3& max) const;

  static MeshPtr Box(Vector3 size = {1, 1, 1});
  static MeshPtr Quad(float width = 1, float height = 1);  // in the x-y plane, facing -z
  static MeshPtr Cylinder(float radius = 0.5f, float height = 1, int segments = 12);  // along y
  static MeshPtr Sphere(float radius = 0.5f, int rings = 8, int segments = 12);
  static MeshPtr Capsule(float radius = 0.5f, float height = 2, int segments = 12);  // along y
  static MeshPtr Wedge(Vector3 size = {1, 1, 1});  // a ramp: low at -z, high at +z

  // Renderer-side slot.
  mutable unsigned gpuHandle = 0;
  mutable uint64_t gpuVersion = 0;

 private:
  uint64_t version_ = 1;
  mutable uint64_t boundsVersion_ = 0;
  mutable Vector3 boundsMin_, boundsMax_;
};
