#pragma once
// The game's icons: flat pictures with dark outlines, drawn as SVG in this folder and rasterised
// at build time. IconSlots.txt says which picture fills which slot of the registry, in slot order;
// a picture's size is read the first time it is asked for, its pixels when it is first drawn.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Picture.h"

struct GameIcon {
  std::string slot;     // the registry field the picture goes to ("listIconItem", ...)
  std::string picture;  // the drawing's name ("item-magnet")
  std::string value;    // a challenge letter's letter, else empty
  SpritePtr sprite;
};

struct GameIcons {
  // Every line of the slot table, in order.
  static const std::vector<GameIcon>& Slots();
  // nullptr (logged) for a picture the build does not carry.
  static SpritePtr Get(std::string_view picture);
};
