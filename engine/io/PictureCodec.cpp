/*
 * Picks the PNG or JPEG decoder by the leading bytes, and holds the limit checks that both
 * decoders call: CheckBytes before the header is read, CheckSize before memory for pixels is
 * taken.
 */
#include "engine/io/PictureCodec.h"

#include "engine/io/Jpeg.h"
#include "engine/io/Png.h"

bool PictureCodec::CheckBytes(std::span<const uint8_t> bytes, const PictureLimits& limits,
                              std::string& error) {
  if (bytes.empty()) return error = "empty picture", false;
  if (bytes.size() > limits.maxBytes)
    return error = "picture of " + std::to_string(bytes.size()) + " bytes exceeds " +
                   std::to_string(limits.maxBytes),
           false;
  return true;
}

// long long holds PNG's unsigned 32-bit sizes without turning negative. The limits are inclusive:
// with the defaults, 2048 x 2048 passes and 2049 x 1 fails.
bool PictureCodec::CheckSize(long long width, long long height, const PictureLimits& limits,
                             std::string& error) {
  if (width <= 0 || height <= 0) return error = "picture without pixels", false;
  if (width > limits.maxWidth || height > limits.maxHeight) {
    error = "picture of " + std::to_string(width) + " x " + std::to_string(height) + " exceeds " +
            std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight);
    return false;
  }
  return true;
}

bool PictureCodec::Decode(std::span<const uint8_t> bytes, const PictureLimits& limits, Image& out,
                          std::string& error) {
  if (Png::HasSignature(bytes)) return Png::Decode(bytes, limits, out, error);
  if (Jpeg::HasSignature(bytes)) return Jpeg::Decode(bytes, limits, out, error);
  error = bytes.empty() ? "empty picture" : "not a PNG or JPEG picture";
  return false;
}
