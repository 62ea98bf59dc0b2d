#pragma once
// Draws an overlay into a picture on the CPU: triangles with their vertex colours times the
// texture, cut to each batch's clip rectangle and blended over what is there. The game's
// renderer does the same on the GPU; tests and headless screenshots use this one.

#include <string>

#include "engine/core/Image.h"
#include "engine/render/Overlay.h"

struct OverlayRasterizer {
  static void Draw(const Overlay& overlay, Image& target);
  // Draws the overlay over black at the screen's size and writes it as PNG (a screenshot for
  // backends that draw nothing else).
  static bool WriteScreen(const Overlay& overlay, const std::string& path, std::string& error);
  // Writes an image as PNG; false with a message on failure.
  static bool WritePng(const Image& image, const std::string& path, std::string& error);
};
