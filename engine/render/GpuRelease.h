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

// The one GPU renderer able to read render targets back; null when headless.
class RenderTexture;
struct Image;
struct GpuReadback {
  virtual ~GpuReadback() = default;
  virtual bool ReadTarget(const RenderTexture& target, int w, int h, Image& out) = 0;
  static inline GpuReadback* current = nullptr;
};
