/*
 * Converts between PNG bytes and RGBA images with libpng's simplified API. Decode and ReadSize
 * share BeginRead, which applies the limits and leaves an open png_image; each must then end it,
 * by finishing the read or by freeing it. Encode runs the writer twice, first to learn the size
 * and then to fill the buffer.
 */
#include "engine/io/Png.h"

#include <png.h>

#include <cstring>

namespace {
// A negative row stride makes libpng walk the buffer from its last row: bottom row first.
png_int_32 BottomUpStride(int width) {
  // A width of 100 gives -400 bytes a row.
  return -static_cast<png_int_32>(width) * 4;
}

// Reads the header of a PNG within the limits; on success png holds it and must be freed.
bool BeginRead(std::span<const uint8_t> bytes, const PictureLimits& limits, png_image& png,
               std::string& error) {
  if (!PictureCodec::CheckBytes(bytes, limits, error)) return false;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    return error = std::string("bad PNG: ") + png.message, false;
  if (!PictureCodec::CheckSize(png.width, png.height, limits, error)) {
    // The header has been read, so libpng holds memory that this refusal must release.
    png_image_free(&png);
    return false;
  }
  return true;
}
}  // namespace

bool Png::HasSignature(std::span<const uint8_t> bytes) {
  // The length is tested first, since the comparison reads eight bytes.
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool Png::ReadSize(std::span<const uint8_t> bytes, const PictureLimits& limits, int& width,
                   int& height, std::string& error) {
  png_image png;
  if (!BeginRead(bytes, limits, png, error)) return false;
  // Freeing releases libpng's own state; the width and height fields stay readable.
  png_image_free(&png);
  width = static_cast<int>(png.width);
  height = static_cast<int>(png.height);
  return true;
}

bool Png::Decode(std::span<const uint8_t> bytes, const PictureLimits& limits, Image& out,
                 std::string& error) {
  png_image png;
  if (!BeginRead(bytes, limits, png, error)) return false;
  // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on it; libpng converts palette,
  // grey and 16-bit pictures to this format.
  png.format = PNG_FORMAT_RGBA;
  Image decoded{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  decoded.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, decoded.rgba.data(), BottomUpStride(decoded.width),
                             nullptr)) {
    error = std::string("bad PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  out = std::move(decoded);
  return true;
}

bool Png::Encode(const Image& image, std::vector<uint8_t>& out, std::string& error) {
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return error = "no picture to encode", false;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(png, size, 0, image.rgba.data(), BottomUpStride(image.width),
                                       nullptr))
    return error = std::string("PNG encode: ") + png.message, false;
  out.resize(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(),
                                 BottomUpStride(image.width), nullptr))
    return error = std::string("PNG encode: ") + png.message, false;
  // size now holds the bytes really written, so the buffer is cut to them.
  out.resize(size);
  return true;
}
