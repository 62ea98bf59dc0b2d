#pragma once
// Merges coloured primitives into one mesh, so a segment's rails or a row of buildings draws as a
// single mesh shared by every copy of the segment.

#include <compare>
#include <string>

#include "engine/render/Mesh.h"

// The faces of a box to lay, named by the way they face (+z ahead, +x right, +y up). The renderer
// sets up every triangle it is given, seen or not, so a face no camera sees is better left out.
struct BoxFaces {
  bool ahead = true, behind = true, right = true, left = true, top = true, bottom = true;
  auto operator<=>(const BoxFaces&) const = default;

  // The game's camera stays above 2.5 m, within 7 m of the track's middle, and its world bends
  // only downward: the underside of what stands on the ground is never seen, nor the face of a
  // thing beside the track that is turned away from it (on side -1 left or +1 right).
  static BoxFaces Standing() { return {.bottom = false}; }
  static BoxFaces Beside(float side) {
    BoxFaces f = Standing();
    (side < 0 ? f.left : f.right) = false;
    return f;
  }
};

class MeshBuilder {
 public:
  // Adds the primitive placed by position, rotation and scale, tinted with color.
  void Add(const Mesh& primitive, Vector3 position, Vector3 scale, Color color,
           Quaternion rotation = Quaternion::identity());
  // A box; one longer than kMaxPieceLength along z is made of shorter pieces, so it bends. The
  // pieces' sides run on unbroken, with no faces between one piece and the next.
  void Box(Vector3 center, Vector3 size, Color color, BoxFaces faces = {});
  // A unit box cut into slices along z, for boxes that are scaled by their transform.
  static MeshPtr SlicedUnitBox(int slices, BoxFaces faces = {});
  // The primitive without its triangles that face a way left out (a cylinder's caps, say),
  // made once for each primitive and choice.
  static const Mesh& Trimmed(const MeshPtr& primitive, BoxFaces faces);
  static constexpr float kMaxPieceLength = 5;
  bool empty() const { return mesh_.vertices.empty(); }
  MeshPtr Build(std::string name);

 private:
  void Pieces(Vector3 center, Vector3 size, int pieces, Color color, BoxFaces faces);

  Mesh mesh_;
};
