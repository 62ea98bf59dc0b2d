#pragma once
// Decoding pictures that come from outside (the score server, the race opponent). Limits are
// checked from the header before any pixel is decoded; a picture that breaks a limit or fails
// to decode is refused whole, so callers never see part of one.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Image.h"

struct PictureLimits {
  size_t maxBytes = 4u << 20;
  int maxWidth = 2048;
  int maxHeight = 2048;
};

struct PictureCodec {
  // PNG or JPEG, told apart by their signatures; the image comes out bottom row first.
  static bool Decode(std::span<const uint8_t> bytes, const PictureLimits& limits, Image& out,
                     std::string& error);
  // Shared checks of the codecs.
  static bool CheckBytes(std::span<const uint8_t> bytes, const PictureLimits& limits,
                         std::string& error);
  static bool CheckSize(long long width, long long height, const PictureLimits& limits,
                        std::string& error);
};
