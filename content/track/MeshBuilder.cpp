#include "content/track/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {
// Whether a face turned this way is wanted: it is left out only when it faces a way left out
// squarely (within about 8 degrees), so a sphere's or a cylinder's sides stay whole.
bool Wanted(BoxFaces f, Vector3 normal) {
  constexpr float kSquare = 0.99f;
  if (normal.z > kSquare) return f.ahead;
  if (normal.z < -kSquare) return f.behind;
  if (normal.x > kSquare) return f.right;
  if (normal.x < -kSquare) return f.left;
  if (normal.y > kSquare) return f.top;
  if (normal.y < -kSquare) return f.bottom;
  return true;
}

// The primitive's triangles that face the ways wanted, with the vertices they use.
Mesh Facing(const Mesh& whole, BoxFaces faces) {
  Mesh m;
  std::vector<int> kept(whole.vertices.size(), -1);
  for (size_t i = 0; i + 2 < whole.indices.size(); i += 3) {
    const uint32_t* t = &whole.indices[i];
    Vector3 n = whole.normals[t[0]] + whole.normals[t[1]] + whole.normals[t[2]];
    if (!Wanted(faces, n.normalized())) continue;
    for (int k = 0; k < 3; ++k) {
      int& at = kept[t[k]];
      if (at < 0) {
        at = static_cast<int>(m.vertices.size());
        m.vertices.push_back(whole.vertices[t[k]]);
        m.normals.push_back(whole.normals[t[k]]);
        m.uv.push_back(t[k] < whole.uv.size() ? whole.uv[t[k]] : Vector2{});
      }
      m.indices.push_back(static_cast<uint32_t>(at));
    }
  }
  return m;
}

const Mesh& UnitBox(BoxFaces faces) {
  static const MeshPtr whole = Mesh::Box();
  return MeshBuilder::Trimmed(whole, faces);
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

const Mesh& MeshBuilder::Trimmed(const MeshPtr& primitive, BoxFaces faces) {
  // Keyed by the primitive itself, which the cache keeps alive.
  static std::map<std::pair<const Mesh*, BoxFaces>, std::pair<MeshPtr, Mesh>> cache;
  auto [made, fresh] = cache.try_emplace({primitive.get(), faces});
  if (fresh) made->second = {primitive, Facing(*primitive, faces)};
  return made->second.second;
}

MeshPtr MeshBuilder::Build(std::string name) {
  auto mesh = std::make_shared<Mesh>(std::move(mesh_));
  mesh->name = std::move(name);
  mesh->MarkChanged();
  mesh_ = Mesh();
  return mesh;
}
