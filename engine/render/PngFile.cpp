/*
 * Converts between RGBA pictures in memory and PNG files through libpng's simplified API. Both
 * directions use a negative stride, so a picture that is written and read back keeps its row
 * order. Failures return false with a message in error.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "engine/app/OutputFile.h"

bool PngFile::Write(const std::string& path, const Image& image, std::string& error) {
  // The encoder takes the buffer's size on faith from width and height, so a mismatch would make
  // it read past the end.
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    error = "no picture to write";
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // A negative stride hands libpng the rows bottom first.
  png_int_32 stride = -static_cast<png_int_32>(image.width * 4);
  // Encoded in memory first, so the file is replaced whole and only if it is a regular file.
  png_alloc_size_t size = 0;
  // This one is a macro that takes the struct itself, not its address, and stores the needed size
  // in size.
  if (!png_image_write_get_memory_size(png, size, 0, image.rgba.data(), stride, nullptr)) {
    error = std::string("cannot encode ") + path + ": " + png.message;
    return false;
  }
  std::vector<char> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), stride,
                                 nullptr)) {
    error = std::string("cannot encode ") + path + ": " + png.message;
    return false;
  }
  return OutputFile::Write(path, std::string_view(bytes.data(), size), error);
}

bool PngFile::Read(const std::string& path, Image& out, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = std::string("cannot read ") + path + ": " + png.message;
    return false;
  }
  // Set after the header is read, because that call fills in the file's own format; PNG_IMAGE_SIZE
  // below depends on it.
  png.format = PNG_FORMAT_RGBA;
  Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  png_int_32 stride = -static_cast<png_int_32>(png.width * 4);
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), stride, nullptr)) {
    error = std::string("cannot read ") + path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  // Assigned only here, so a failed read leaves out as it was.
  out = std::move(image);
  return true;
}
