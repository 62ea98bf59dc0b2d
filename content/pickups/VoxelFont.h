#pragma once
// Block letters for models: each glyph is a 5 x 7 grid of cells, laid as boxes over its filled
// cells, so a letter reads from far away and spins like any other pickup.

#include <string_view>
#include <vector>

#include "content/track/MeshBuilder.h"

struct VoxelFont {
  static constexpr int kColumns = 5, kRows = 7;
  // The glyph's rows from the top, '#' filled; empty for a character without a glyph.
  static std::string_view Rows(char c, int row);
  static bool Has(char c);
  // A rectangle of filled cells, from its top-left cell, in columns and rows.
  struct Block {
    int column, row, columns, rows;
  };
  // The glyph's filled cells as a few rectangles that cover each of them exactly once: one box
  // for a run of cells draws the same as a box for each, with far fewer triangles.
  static std::vector<Block> Blocks(char c);
  // Lays the glyph centred on center in the x-y plane, cell units across, depth thick.
  static void Lay(MeshBuilder& b, char c, Vector3 center, float cell, float depth, Color colour);
};
