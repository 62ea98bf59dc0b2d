#pragma once
// PNG pictures (libpng). Images are RGBA, bottom row first; PNG rows go top-down.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/io/PictureCodec.h"

struct Png {
  static bool HasSignature(std::span<const uint8_t> bytes);
  // The picture's size from its header, without decoding it.
  static bool ReadSize(std::span<const uint8_t> bytes, const PictureLimits& limits, int& width,
                       int& height, std::string& error);
  static bool Decode(std::span<const uint8_t> bytes, const PictureLimits& limits, Image& out,
                     std::string& error);
  static bool Encode(const Image& image, std::vector<uint8_t>& out, std::string& error);
};
