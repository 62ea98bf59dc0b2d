#include "content/track/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

void MeshBuilder::Add(const Mesh& primitive, Vector3 position, Vector3 scale, Color color,
                      Quaternion rotation) {
  uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
  for (size_t i = 0; i < primitive.vertices.size(); ++i) {
    mesh_.vertices.push_back(position + rotation * Vector3::Scale(primitive.vertices[i], scale));
    Vector3 n = i < primitive.normals.size() ? primitive.normals[i] : Vector3::up();
    // Normals take the inverse scale so that stretched faces keep facing the right way.
    Vector3 inverse{n.x / scale.x, n.y / scale.y, n.z / scale.z};
    mesh_.normals.push_back((rotation * inverse).normalized());
    mesh_.uv.push_back(i < primitive.uv.size() ? primitive.uv[i] : Vector2{});
    mesh_.colors.push_back(color);
  }
  for (uint32_t index : primitive.indices) mesh_.indices.push_back(base + index);
}

void MeshBuilder::Box(Vector3 center, Vector3 size, Color color) {
  static const MeshPtr unit = Mesh::Box();
  // The curved world bends vertices, so long boxes are cut into short pieces along z.
  int pieces = std::max(1, static_cast<int>(std::ceil(size.z / kMaxPieceLength)));
  float piece = size.z / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    float z = center.z - size.z * 0.5f + piece * (static_cast<float>(i) + 0.5f);
    Add(*unit, {center.x, center.y, z}, {size.x, size.y, piece}, color);
  }
}

MeshPtr MeshBuilder::SlicedUnitBox(int slices) {
  MeshBuilder b;
  MeshPtr box = Mesh::Box();
  for (int i = 0; i < slices; ++i)
    b.Add(*box, {0, 0, -0.5f + (static_cast<float>(i) + 0.5f) / static_cast<float>(slices)},
          {1, 1, 1.0f / static_cast<float>(slices)}, Color::white());
  return b.Build("SlicedUnitBox");
}

MeshPtr MeshBuilder::Build(std::string name) {
  auto mesh = std::make_shared<Mesh>(std::move(mesh_));
  mesh->name = std::move(name);
  mesh->MarkChanged();
  mesh_ = Mesh();
  return mesh;
}
