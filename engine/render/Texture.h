#pragma once
// A picture the renderer can draw. The pixels stay on the CPU side; a GPU renderer uploads them
// again whenever the version changes (the opponent's live picture changes ten times a second).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/render/GpuRelease.h"

class Texture {
 public:
  explicit Texture(Image image = {}, std::string textureName = {})
      : name(std::move(textureName)), image_(std::move(image)) {}
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;
  ~Texture() { GpuRelease::Texture(gpuHandle, this); }

  std::string name;
  bool filterLinear = true;
  // A white picture whose alpha alone varies (the text atlas): the GPU keeps one byte a pixel
  // for it instead of four, and draws it as white with that alpha.
  bool alphaOnly = false;

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }
  void SetImage(Image image) {
    image_ = std::move(image);
    ++version_;
  }
  uint64_t version() const { return version_; }
  // Changes pixels in place, for pictures that grow a little at a time (the text atlas); the
  // version moves on, so the renderer uploads the picture again.
  Image& EditImage() {
    ++version_;
    return image_;
  }

  // Owned by the renderer that uploaded it.
  mutable unsigned gpuHandle = 0;
  mutable uint64_t gpuVersion = 0;

 private:
  Image image_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;
