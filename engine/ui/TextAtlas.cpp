/*
 * Packs glyph coverage into one square texture, left to right on shelves stacked from the top. Add
 * reserves a place and Write fills it. When no shelf fits, everything is cleared and generation_
 * goes up, so pieces obtained earlier no longer hold.
 */
#include "engine/ui/TextAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
constexpr int kGap = 1;  // keeps neighbours out of filtered samples
}

TextAtlas::TextAtlas(int size) : size_(size) {
  // Glyphs are coverage only, tinted by the label's colour.
  texture_ = Texture::Coverage(size, size, "text atlas");
  pixels_ = &texture_->EditCoverage();
}

const AtlasPiece* TextAtlas::Find(const std::string& key) const {
  auto it = pieces_.find(key);
  return it == pieces_.end() ? nullptr : &it->second;
}

const AtlasPiece* TextAtlas::Add(const std::string& key, int width, int height) {
  // Anything passing this test fits an empty atlas, so the Clear below always makes enough room.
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
  // v counts from the bottom while y counts from the top: in a 256 atlas, a piece at y 0 and 16
  // high spans v 0.9375 to 1.
  piece.v1 = (size_ - piece.y) / s;
  piece.v0 = (size_ - piece.y - height) / s;
  shelfX_ += width + kGap;
  shelfHeight_ = std::max(shelfHeight_, height + kGap);
  pixels_ = &texture_->EditCoverage();
  return &(pieces_[key] = piece);
}

// x and y count from the piece's top left and must lie inside it.
void TextAtlas::Write(const AtlasPiece& piece, int x, int y, uint8_t alpha) {
  // Rows run bottom first.
  (*pixels_)[static_cast<size_t>(size_ - 1 - (piece.y + y)) * size_ + piece.x + x] = alpha;
}

void TextAtlas::Clear() {
  pixels_ = &texture_->EditCoverage();
  std::fill(pixels_->begin(), pixels_->end(), 0);
  pieces_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}
