#pragma once
// A picture a camera draws into instead of the screen. The pixels live on the GPU; ReadPixels
// copies the lower-left part back into a picture (the race camera's live view is read this way).

#include <string>

#include "engine/core/Image.h"

class RenderTexture {
 public:
  RenderTexture(int w, int h, std::string textureName = {});
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }

  // Copies the lower-left w x h pixels (bottom row first, alpha 255) into out. The size is
  // clamped to the target. Without a GPU renderer (headless) the picture is black.
  // False, with out untouched, for a size below 1.
  bool ReadPixels(int w, int h, Image& out) const;

  // Renderer-side slot.
  mutable unsigned gpuHandle = 0;

 private:
  int width_, height_;
};

// The GPU renderer that can read targets back; null when headless.
struct GpuReadback {
  virtual ~GpuReadback() = default;
  virtual bool ReadTarget(const RenderTexture& target, int w, int h, Image& out) = 0;
  static inline GpuReadback* current = nullptr;
};
