/*
 * Implements a render target whose size is fixed at construction and whose pixels come back
 * through whichever GPU reader is installed.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GpuRelease.h"

RenderTexture::RenderTexture(int w, int h, std::string textureName)
    : name(std::move(textureName)),
      width_(std::clamp(w, 1, 8192)),
      height_(std::clamp(h, 1, 8192)) {
  // Asking for 0x9000 gives 1x8192, with this warning.
  if (w != width_ || h != height_)
    Log::Warning("render target " + name + ": size " + std::to_string(w) + "x" + std::to_string(h) +
                 " clamped to " + std::to_string(width_) + "x" + std::to_string(height_));
}

RenderTexture::~RenderTexture() {
  GpuRelease::Target(gpuHandle, this);
}

bool RenderTexture::ReadPixels(int w, int h, Image& out) const {
  if (w < 1 || h < 1) {
    Log::Warning("render target " + name + ": cannot read " + std::to_string(w) + "x" +
                 std::to_string(h));
    return false;
  }
  w = std::min(w, width_);
  h = std::min(h, height_);
  // No reader, or one that fails, leads to the opaque black picture below, and the call still
  // reports success.
  if (GpuReadback::current && GpuReadback::current->ReadTarget(*this, w, h, out)) return true;
  out = Image::Filled(w, h, 0, 0, 0, 255);
  return true;
}
