/*
 * Keeps one table of 32 layer names for the whole program and builds bit masks from it: GetMask
 * finds each index through NameToLayer and sets that bit. A mask holds indices, so a later Define
 * does not change masks already built.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

namespace {
// The engine's own layers, then the game's: terrain, barriers, the runner and night props.
std::string names[32] = {
    "Default", "TransparentFX", "Ignore Raycast", "",         "Water",    "UI", "",
    "",        "ZRV-Terrain",   "ZRV-Barrier",    "ZRV-Hero", "ZRV-Night"};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Entries without an initialiser are empty strings, so an empty name would match one.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? names[layer] : std::string();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> list) {
  LayerMask mask;
  for (std::string_view name : list) {
    int layer = NameToLayer(name);
    if (layer < 0)
      Log::Warning("unknown layer name: " + std::string(name));
    else
      mask.value |= 1 << layer;
  }
  return mask;
}

void LayerMask::Define(int layer, std::string_view name) {
  if (layer < 0 || layer >= 32) {
    Log::Warning("layer index out of range: " + std::to_string(layer));
    return;
  }
  names[layer] = std::string(name);
}
