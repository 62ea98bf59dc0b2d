#include "engine/ui/TextAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
constexpr int kGap = 1;  // keeps neighbours out of filtered samples
}

TextAtlas::TextAtlas(int size) : size_(size) {
  texture_ = std::make_shared<Texture>(Image::Filled(size, size, 255, 255, 255, 0), "text atlas");
  texture_->alphaOnly = true;  // glyphs are coverage only, tinted by the label's colour
  pixels_ = &texture_->EditImage();
}

const AtlasPiece* TextAtlas::Find(const std::string& key) const {
  auto it = pieces_.find(key);
  return it == pieces_.end() ? nullptr : &it->second;
}

const AtlasPiece* TextAtlas::Add(const std::string& key, int width, int height) {
  if (width + kGap > size_ || height + kGap > size_) {
    Log::Warning("text too large for the atlas: " + key.substr(key.find('|') + 1));
    return nullptr;
  }
  if (shelfX_ + width + kGap > size_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + kGap > size_) Clear();
  AtlasPiece piece;
  piece.x = shelfX_;
  piece.y = shelfY_;
  piece.width = width;
  piece.height = height;
  float s = static_cast<float>(size_);
  piece.u0 = piece.x / s;
  piece.u1 = (piece.x + width) / s;
  piece.v1 = (size_ - piece.y) / s;
  piece.v0 = (size_ - piece.y - height) / s;
  shelfX_ += width + kGap;
  shelfHeight_ = std::max(shelfHeight_, height + kGap);
  pixels_ = &texture_->EditImage();
  return &(pieces_[key] = piece);
}

void TextAtlas::Write(const AtlasPiece& piece, int x, int y, uint8_t alpha) {
  // Image rows run bottom first.
  pixels_->Pixel(piece.x + x, size_ - 1 - (piece.y + y))[3] = alpha;
}

void TextAtlas::Clear() {
  Image& image = texture_->EditImage();
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 0;
  pixels_ = &image;
  pieces_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}
