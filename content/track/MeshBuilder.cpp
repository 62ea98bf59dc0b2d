#include "content/track/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {
bool Wanted(BoxFaces f, Vector3 normal) {
  if (normal.z > 0.5f) return f.ahead;
  if (normal.z < -0.5f) return f.behind;
  if (normal.x > 0.5f) return f.right;
  if (normal.x < -0.5f) return f.left;
  return normal.y > 0 ? f.top : f.bottom;
}

// The unit box with only the faces wanted: its quads (four corners, two triangles each) picked
// by the way they face.
const Mesh& UnitBox(BoxFaces faces) {
  static std::map<BoxFaces, Mesh> cache;
  auto [made, fresh] = cache.try_emplace(faces);
  Mesh& m = made->second;
  if (!fresh) return m;
  static const MeshPtr whole = Mesh::Box();
  for (size_t quad = 0; quad * 4 < whole->vertices.size(); ++quad) {
    if (!Wanted(faces, whole->normals[quad * 4])) continue;
    uint32_t from = static_cast<uint32_t>(quad * 4), to = static_cast<uint32_t>(m.vertices.size());
    for (uint32_t i = 0; i < 4; ++i) {
      m.vertices.push_back(whole->vertices[from + i]);
      m.normals.push_back(whole->normals[from + i]);
      m.uv.push_back(whole->uv[from + i]);
    }
    for (size_t i = quad * 6; i < quad * 6 + 6; ++i)
      m.indices.push_back(whole->indices[i] - from + to);
  }
  return m;
}
}  // namespace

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

void MeshBuilder::Pieces(Vector3 center, Vector3 size, int pieces, Color color, BoxFaces faces) {
  float piece = size.z / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    float z = center.z - size.z * 0.5f + piece * (static_cast<float>(i) + 0.5f);
    // Only the first piece closes the box behind and only the last ahead: the faces between
    // pieces lie inside the box.
    BoxFaces f = faces;
    f.behind = faces.behind && i == 0;
    f.ahead = faces.ahead && i == pieces - 1;
    Add(UnitBox(f), {center.x, center.y, z}, {size.x, size.y, piece}, color);
  }
}

void MeshBuilder::Box(Vector3 center, Vector3 size, Color color, BoxFaces faces) {
  // The curved world bends vertices, so long boxes are cut into short pieces along z.
  int pieces = std::max(1, static_cast<int>(std::ceil(size.z / kMaxPieceLength)));
  Pieces(center, size, pieces, color, faces);
}

MeshPtr MeshBuilder::SlicedUnitBox(int slices, BoxFaces faces) {
  MeshBuilder b;
  b.Pieces({}, {1, 1, 1}, slices, Color::white(), faces);
  return b.Build("SlicedUnitBox");
}

MeshPtr MeshBuilder::Build(std::string name) {
  auto mesh = std::make_shared<Mesh>(std::move(mesh_));
  mesh->name = std::move(name);
  mesh->MarkChanged();
  mesh_ = Mesh();
  return mesh;
}
