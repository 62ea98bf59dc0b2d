#pragma once
// Merges coloured primitives into one mesh, so a segment's rails or a row of buildings draws as a
// single mesh shared by every copy of the segment.

#include <string>

#include "engine/render/Mesh.h"

class MeshBuilder {
 public:
  // Adds the primitive placed by position, rotation and scale, tinted with color.
  void Add(const Mesh& primitive, Vector3 position, Vector3 scale, Color color,
           Quaternion rotation = Quaternion::identity());
  // A box; one longer than kMaxPieceLength along z is made of shorter pieces, so it bends.
  void Box(Vector3 center, Vector3 size, Color color);
  // A unit box cut into slices along z, for boxes that are scaled by their transform.
  static MeshPtr SlicedUnitBox(int slices);
  static constexpr float kMaxPieceLength = 5;
  bool empty() const { return mesh_.vertices.empty(); }
  MeshPtr Build(std::string name);

 private:
  Mesh mesh_;
};
