#pragma once
// Block letters for models: each glyph is a 5 x 7 grid of cells, and a model lays a small box in
// each filled cell, so a letter reads from far away and spins like any other pickup.

#include <string_view>

#include "content/track/MeshBuilder.h"

struct VoxelFont {
  static constexpr int kColumns = 5, kRows = 7;
  // The glyph's rows from the top, '#' filled; empty for a character without a glyph.
  static std::string_view Rows(char c, int row);
  static bool Has(char c);
  // Lays the glyph centred on center in the x-y plane, cell units across, depth thick.
  static void Lay(MeshBuilder& b, char c, Vector3 center, float cell, float depth, Color colour);
};
