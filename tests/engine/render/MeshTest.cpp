// Primitives are closed, their faces wind counter-clockwise seen from outside (the renderer
// culls the other side), their normals point outwards and none of their triangles is empty.

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

TEST(Mesh, PrimitivesFaceOutwards) {
  struct Case {
    const char* name;
    MeshPtr mesh;
  };
  const Case cases[] = {{"box", Mesh::Box({1, 2, 3})},
                        {"cylinder", Mesh::Cylinder()},
                        {"sphere", Mesh::Sphere()},
                        {"capsule", Mesh::Capsule()},
                        {"wedge", Mesh::Wedge({2, 1, 3})}};
  for (const Case& c : cases) {
    const Mesh& m = *c.mesh;
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    ASSERT_EQ(m.normals.size(), m.vertices.size()) << c.name;
    // Inside every one of these convex solids (the wedge's slope runs through its bounds' centre).
    Vector3 centre;
    for (Vector3 v : m.vertices) centre += v / static_cast<float>(m.vertices.size());
    int checked = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
              d = m.vertices[m.indices[i + 2]];
      Vector3 wound = Vector3::Cross(b - a, d - a);
      // Not a triangle of no area: the renderer would set it up for nothing.
      ASSERT_GT(wound.magnitude(), 1e-6f) << c.name << " triangle " << i / 3;
      Vector3 outward = (a + b + d) / 3 - centre;
      EXPECT_GT(Vector3::Dot(wound, outward), 0) << c.name << " triangle " << i / 3;
      Vector3 stored =
          m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
      EXPECT_GT(Vector3::Dot(stored, wound), 0) << c.name << " normals of triangle " << i / 3;
      ++checked;
    }
    EXPECT_GT(checked, 4) << c.name;
  }
}

TEST(Mesh, QuadFacesACameraLookingAlongPlusZ) {
  MeshPtr quad = Mesh::Quad(2, 1);
  Vector3 a = quad->vertices[quad->indices[0]], b = quad->vertices[quad->indices[1]],
          c = quad->vertices[quad->indices[2]];
  EXPECT_LT(Vector3::Cross(b - a, c - a).z, 0);
  EXPECT_EQ(quad->normals[0], (Vector3{0, 0, -1}));
}
