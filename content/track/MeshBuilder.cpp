#include "content/track/MeshBuilder.h"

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
  Add(*unit, center, size, color);
}

MeshPtr MeshBuilder::Build(std::string name) {
  auto mesh = std::make_shared<Mesh>(std::move(mesh_));
  mesh->name = std::move(name);
  mesh->MarkChanged();
  mesh_ = Mesh();
  return mesh;
}
