#include "engine/render/PngFile.h"

#include <png.h>

#include <cstring>

bool PngFile::Write(const std::string& path, const Image& image, std::string& error) {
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
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), stride, nullptr)) {
    error = std::string("cannot write ") + path + ": " + png.message;
    return false;
  }
  return true;
}

bool PngFile::Read(const std::string& path, Image& out, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = std::string("cannot read ") + path + ": " + png.message;
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  png_int_32 stride = -static_cast<png_int_32>(png.width * 4);
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), stride, nullptr)) {
    error = std::string("cannot read ") + path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  out = std::move(image);
  return true;
}
