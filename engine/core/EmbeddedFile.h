#pragma once
// A file built into the program (cmake/EmbedFiles.cmake makes the arrays), so data the game
// cannot run without travels inside it instead of beside it.

#include <cstddef>
#include <span>
#include <string_view>

struct EmbeddedFile {
  const char* name;  // the file's name without its folder
  const unsigned char* bytes;
  size_t size;

  std::string_view text() const { return {reinterpret_cast<const char*>(bytes), size}; }
  std::span<const unsigned char> data() const { return {bytes, size}; }
};
