#pragma once
// Draws an overlay into a picture on the CPU: triangles with their vertex colours times the
// texture, cut to each batch's clip rectangle and blended over what is there. The game's
// renderer does the same on the GPU; the tests use this one to look at pixels without a GPU.

#include <string>

#include "engine/core/Image.h"
#include "engine/render/Overlay.h"

struct OverlayRasterizer {
  static void Draw(const Overlay& overlay, Image& target);
  // Writes an image as PNG; false with a message on failure.
  static bool WritePng(const Image& image, const std::string& path, std::string& error);
};
