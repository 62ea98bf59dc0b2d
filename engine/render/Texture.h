#pragma once
// A picture the renderer can draw. The pixels stay on the CPU side; a GPU renderer uploads them
// again whenever the version changes (the opponent's live picture changes ten times a second).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/GpuRelease.h"

class Texture {
 public:
  explicit Texture(Image image = {}, std::string textureName = {})
      : name(std::move(textureName)), image_(std::move(image)) {}
  // A picture of a known size decoded the first time its pixels are wanted, for pictures that
  // may never be shown (most of the game's icons in a run); decode gives an empty image when it
  // fails, which draws white.
  Texture(int width, int height, std::function<Image()> decode, std::string textureName)
      : name(std::move(textureName)), width_(width), height_(height), decode_(std::move(decode)) {}
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;
  ~Texture() { GpuRelease::Texture(gpuHandle, this); }

  // A white picture whose alpha alone varies (the text atlas), kept as one byte a pixel here
  // and on the GPU instead of four, and drawn as white with that alpha. Its rows run bottom
  // first, like an image's; image() is empty for it.
  static std::shared_ptr<Texture> Coverage(int width, int height, std::string textureName) {
    auto texture = std::make_shared<Texture>(Image{}, std::move(textureName));
    texture->width_ = width;
    texture->height_ = height;
    texture->coverage_.assign(static_cast<size_t>(width) * height, 0);
    return texture;
  }

  std::string name;
  bool filterLinear = true;

  bool alphaOnly() const { return !coverage_.empty(); }
  int width() const { return decode_ || alphaOnly() ? width_ : image_.width; }
  int height() const { return decode_ || alphaOnly() ? height_ : image_.height; }
  const std::vector<uint8_t>& coverage() const { return coverage_; }
  // Changes a coverage picture in place; the version moves on, so the renderer uploads it again.
  std::vector<uint8_t>& EditCoverage() {
    ++version_;
    return coverage_;
  }
  const Image& image() const {
    Decode();
    return image_;
  }
  bool decoded() const { return !decode_ || held_; }
  // Lets the pixels go when they can be decoded again (the GPU has its copy; a new context or a
  // reader decodes them anew). The version stays: what was uploaded is still the picture.
  void ReleasePixels() const {
    if (!decode_ || !held_) return;
    image_ = {};
    held_ = false;
  }
  void SetImage(Image image) {
    decode_ = nullptr;
    image_ = std::move(image);
    ++version_;
  }
  uint64_t version() const { return version_; }
  // Changes pixels in place, for pictures that grow a little at a time (the text atlas); the
  // version moves on, so the renderer uploads the picture again.
  Image& EditImage() {
    Decode();
    decode_ = nullptr;  // edited pixels cannot be decoded again
    ++version_;
    return image_;
  }

  // Owned by the renderer that uploaded it.
  mutable unsigned gpuHandle = 0;
  mutable uint64_t gpuVersion = 0;

 private:
  void Decode() const {
    if (!decode_ || held_) return;
    image_ = decode_();
    held_ = true;
    if (image_.empty()) decode_ = nullptr;  // it failed; drawn white from now on
  }

  int width_ = 0, height_ = 0;  // while not decoded, and of a coverage picture
  mutable Image image_;
  std::vector<uint8_t> coverage_;
  mutable std::function<Image()> decode_;  // kept, so that the pixels can be let go
  mutable bool held_ = false;              // decode_'s pixels are in image_
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;
