#pragma once
// Named layers (0..31) and masks of them, used for culling and for physics queries.

#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
  int value = 0;

  static constexpr int Everything = ~0;
  // -1 for a name that was never defined.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // Gives a name to a layer index; the content defines the game's own layers at start-up.
  static void Define(int layer, std::string_view name);
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }
};
