// The parts the models are built of: a box laid with only the faces asked for, its long sides
// unbroken, a primitive trimmed of faces no one sees, and block letters laid as few boxes that
// cover their cells exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/pickups/VoxelFont.h"
#include "content/track/MeshBuilder.h"

namespace {
// The area of the mesh's triangles that lie in the plane where coordinate axis is at value.
float AreaOnPlane(const Mesh& m, int axis, float value) {
  float area = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
            c = m.vertices[m.indices[i + 2]];
    auto at = [&](Vector3 p) { return std::fabs(p[axis] - value) < 1e-4f; };
    if (at(a) && at(b) && at(c)) area += Vector3::Cross(b - a, c - a).magnitude() * 0.5f;
  }
  return area;
}

float Area(const Mesh& m) {
  float area = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
            c = m.vertices[m.indices[i + 2]];
    area += Vector3::Cross(b - a, c - a).magnitude() * 0.5f;
  }
  return area;
}
}  // namespace

TEST(ModelParts, ABoxLaysTheFacesAskedForAndNothingInside) {
  struct Case {
    const char* name;
    BoxFaces faces;
    Vector3 size;
    size_t triangles;
  };
  const Vector3 longBox{2, 1, 12};  // three pieces along z
  const Case cases[] = {
      {"all", {}, longBox, 3 * 8 + 4},
      {"short", {}, {2, 1, 3}, 12},
      {"standing", BoxFaces::Standing(), longBox, 3 * 6 + 4},
      {"beside left", BoxFaces::Beside(-1), longBox, 3 * 4 + 4},
      {"beside right", BoxFaces::Beside(1), longBox, 3 * 4 + 4},
      {"no ends", {.ahead = false, .behind = false}, longBox, 3 * 8},
  };
  for (const Case& c : cases) {
    MeshBuilder b;
    b.Box({}, c.size, Color::white(), c.faces);
    MeshPtr m = b.Build(c.name);
    EXPECT_EQ(m->indices.size(), c.triangles * 3) << c.name;
    Vector3 h = c.size * 0.5f;
    // Each face laid whole, once, and the left-out ones not at all; nothing off the surface.
    const struct {
      bool wanted;
      int axis;
      float at, area;
    } faces[] = {{c.faces.ahead, 2, h.z, c.size.x * c.size.y},
                 {c.faces.behind, 2, -h.z, c.size.x * c.size.y},
                 {c.faces.right, 0, h.x, c.size.y * c.size.z},
                 {c.faces.left, 0, -h.x, c.size.y * c.size.z},
                 {c.faces.top, 1, h.y, c.size.x * c.size.z},
                 {c.faces.bottom, 1, -h.y, c.size.x * c.size.z}};
    float wanted = 0;
    for (const auto& f : faces) {
      EXPECT_NEAR(AreaOnPlane(*m, f.axis, f.at), f.wanted ? f.area : 0, 1e-3f)
          << c.name << " face on axis " << f.axis << " at " << f.at;
      wanted += f.wanted ? f.area : 0;
    }
    EXPECT_NEAR(Area(*m), wanted, 1e-3f) << c.name << ": faces inside the box";
  }
}

TEST(ModelParts, ATrimmedPrimitiveLosesOnlyTheFacesLeftOut) {
  MeshPtr cylinder = Mesh::Cylinder(0.5f, 1, 8);
  const float cap = AreaOnPlane(*cylinder, 1, 0.5f), whole = Area(*cylinder);
  ASSERT_GT(cap, 0.5f);  // an octagon of radius 0.5
  const Mesh& standing = MeshBuilder::Trimmed(cylinder, BoxFaces::Standing());
  EXPECT_NEAR(AreaOnPlane(standing, 1, -0.5f), 0, 1e-4f);
  EXPECT_NEAR(AreaOnPlane(standing, 1, 0.5f), cap, 1e-4f);
  EXPECT_NEAR(Area(standing), whole - cap, 1e-4f) << "the sides whole";
  const Mesh& tube = MeshBuilder::Trimmed(cylinder, {.top = false, .bottom = false});
  EXPECT_EQ(tube.indices.size(), 8u * 2 * 3);
  EXPECT_NEAR(Area(tube), whole - 2 * cap, 1e-4f);
  EXPECT_EQ(&MeshBuilder::Trimmed(cylinder, BoxFaces::Standing()), &standing) << "made once";
}

TEST(ModelParts, ALettersBlocksCoverEachOfItsCellsOnce) {
  int glyphs = 0, cells = 0, blocks = 0;
  for (int code = 32; code < 127; ++code) {
    char c = static_cast<char>(code);
    if (!VoxelFont::Has(c)) continue;
    ++glyphs;
    int covered[VoxelFont::kRows][VoxelFont::kColumns] = {};
    for (const VoxelFont::Block& b : VoxelFont::Blocks(c)) {
      ++blocks;
      ASSERT_GT(b.columns, 0) << c;
      ASSERT_GT(b.rows, 0) << c;
      ASSERT_GE(b.column, 0) << c;
      ASSERT_GE(b.row, 0) << c;
      ASSERT_LE(b.column + b.columns, VoxelFont::kColumns) << c;
      ASSERT_LE(b.row + b.rows, VoxelFont::kRows) << c;
      for (int r = b.row; r < b.row + b.rows; ++r)
        for (int k = b.column; k < b.column + b.columns; ++k) ++covered[r][k];
    }
    for (int r = 0; r < VoxelFont::kRows; ++r) {
      std::string_view row = VoxelFont::Rows(c, r);
      for (int k = 0; k < VoxelFont::kColumns; ++k) {
        bool filled = k < static_cast<int>(row.size()) && row[k] == '#';
        cells += filled ? 1 : 0;
        EXPECT_EQ(covered[r][k], filled ? 1 : 0) << "'" << c << "' row " << r << " column " << k;
      }
    }
  }
  EXPECT_GT(glyphs, 26);
  // The coin's Z: its two bars and the five cells of its stroke, not fifteen boxes.
  EXPECT_EQ(VoxelFont::Blocks('Z').size(), 7u);
  EXPECT_LT(blocks * 2, cells) << "fewer than half as many boxes as cells";
  EXPECT_TRUE(VoxelFont::Blocks('a').empty());
}

TEST(ModelParts, ALaidLetterTakesItsCellsPlaceAndOneBoxABlock) {
  const float cell = 0.1f, depth = 0.2f;
  const Vector3 centre{1, 2, 3};
  MeshBuilder b;
  VoxelFont::Lay(b, 'H', centre, cell, depth, Color::white());
  MeshPtr m = b.Build("H");
  EXPECT_EQ(m->indices.size(), VoxelFont::Blocks('H').size() * 36);
  // Five columns and seven rows of cells around the centre, each cell a little over its place.
  Vector3 half{2.51f * cell, 3.51f * cell, depth * 0.5f};
  Vector3 lo = m->boundsMin(), hi = m->boundsMax();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(lo[axis], centre[axis] - half[axis], 1e-5f) << axis;
    EXPECT_NEAR(hi[axis], centre[axis] + half[axis], 1e-5f) << axis;
  }
}
