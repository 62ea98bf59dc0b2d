#pragma once
// PNG files for screenshots and stored test pictures.

#include <string>

#include "engine/core/Image.h"

struct PngFile {
  // Writes RGBA (bottom row first in memory, top row first in the file).
  static bool Write(const std::string& path, const Image& image, std::string& error);
  static bool Read(const std::string& path, Image& out, std::string& error);
};
