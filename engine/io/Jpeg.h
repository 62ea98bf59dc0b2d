#pragma once
// JPEG pictures (TurboJPEG). Images are RGBA, bottom row first; JPEG rows go top-down.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/io/PictureCodec.h"

struct Jpeg {
  static bool HasSignature(std::span<const uint8_t> bytes);
  // Any decoder warning (a truncated or damaged stream) refuses the picture.
  static bool Decode(std::span<const uint8_t> bytes, const PictureLimits& limits, Image& out,
                     std::string& error);
  // quality 1..100; alpha is dropped.
  static bool Encode(const Image& image, int quality, std::vector<uint8_t>& out,
                     std::string& error);
};
