#pragma once
// Meshes, textures and render targets are freed by their owners at any time; the GPU renderer
// frees its copies at the start of its next frame, when its context is surely current.

#include <vector>

struct GpuRelease {
  struct Entry {
    unsigned handle;
    const void* owner;
  };
  static void Mesh(unsigned handle, const void* owner);
  static void Texture(unsigned handle, const void* owner);
  static void Target(unsigned handle, const void* owner);

  static inline std::vector<Entry> meshes, textures, targets;
};
