/*
 * Turns characters into box geometry from a table of small bitmaps. Blocks finds the glyph and
 * merges its filled cells into rectangles, and Lay adds one scaled and coloured box per rectangle
 * to the caller's MeshBuilder. Rows and Has read the same table. A character without a glyph gives
 * an empty result and adds no boxes, so Lay needs no check beforehand.
 */
#include "content/pickups/VoxelFont.h"

#include <cstring>
#include <vector>

namespace {
// Each entry needs all kRows strings: one left out would be a null pointer, and the code below
// reads every row as a string. Blocks accepts a row shorter than kColumns and takes the missing
// cells as empty.
struct Glyph {
  char c;
  const char* rows[VoxelFont::kRows];
};

// clang-format off
const Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ### "}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
};
// clang-format on

const Glyph* Find(char c) {
  // The match is exact, so lower-case letters find nothing.
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}
}  // namespace

// The view points into the table's string literals, so it stays valid for the whole run of the
// program.
std::string_view VoxelFont::Rows(char c, int row) {
  const Glyph* g = Find(c);
  if (!g || row < 0 || row >= kRows) return {};
  return g->rows[row];
}

bool VoxelFont::Has(char c) {
  return Find(c) != nullptr;
}

// For 'E' the top bar is one block of 5 x 1, the rest of the stem 1 x 6, the middle bar 3 x 1 and
// the bottom bar 4 x 1: four boxes for 18 cells.
std::vector<VoxelFont::Block> VoxelFont::Blocks(char c) {
  std::vector<Block> blocks;
  const Glyph* g = Find(c);
  if (!g) return blocks;
  bool covered[kRows][kColumns] = {};
  // Only the column is checked against the row's length; callers must keep row below kRows
  // themselves, as the growing loop does by testing that first.
  auto open = [&](int row, int col) {
    const char* line = g->rows[row];
    return col < static_cast<int>(std::strlen(line)) && line[col] == '#' && !covered[row][col];
  };
  // From each cell not yet covered, in reading order: the run along its row, grown down over
  // the rows below whose same cells are all open.
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      if (!open(row, col)) continue;
      // The width is settled first and then held while the block grows down, so it stays a
      // rectangle. Block takes column before row, the reverse of open and covered.
      Block b{col, row, 1, 1};
      while (b.column + b.columns < kColumns && open(row, b.column + b.columns)) ++b.columns;
      auto rowOpen = [&](int r) {
        for (int k = b.column; k < b.column + b.columns; ++k)
          if (!open(r, k)) return false;
        return true;
      };
      while (b.row + b.rows < kRows && rowOpen(b.row + b.rows)) ++b.rows;
      // Marking the whole block makes the scan pass over its cells later, so none ends up in two
      // boxes.
      for (int r = b.row; r < b.row + b.rows; ++r)
        for (int k = b.column; k < b.column + b.columns; ++k) covered[r][k] = true;
      blocks.push_back(b);
    }
  return blocks;
}

void VoxelFont::Lay(MeshBuilder& b, char c, Vector3 center, float cell, float depth, Color colour) {
  // One box serves all calls. Its scale below is given as the finished size, which relies on the
  // box measuring one unit a side.
  static const MeshPtr unit = Mesh::Box();
  // Each cell's box overlaps its neighbours a little, so no seam shows between them.
  constexpr float kOverlap = 0.02f;
  for (const Block& block : Blocks(c)) {
    float columns = static_cast<float>(block.columns), rows = static_cast<float>(block.rows);
    // Finds the block's middle, measured from the middle of the grid. The stem of 'T' (column 2,
    // row 1, 1 x 6) gets x = 2 + 0 - 2 = 0 and y = 3 - 1 - 2.5 = -0.5 cells; y is subtracted
    // because rows count downward.
    float x =
        (static_cast<float>(block.column) + (columns - 1) * 0.5f - (kColumns - 1) * 0.5f) * cell;
    float y = ((kRows - 1) * 0.5f - static_cast<float>(block.row) - (rows - 1) * 0.5f) * cell;
    b.Add(*unit, {center.x + x, center.y + y, center.z},
          {(columns + kOverlap) * cell, (rows + kOverlap) * cell, depth}, colour);
  }
}
