#pragma once
// One picture holding every shaped piece of text on screen, so labels share a texture and draw
// in few batches. Pieces are packed in shelves; when the picture is full it is emptied and its
// generation moves on, which tells every label to lay itself out again.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

struct AtlasPiece {
  int x = 0, y = 0, width = 0, height = 0;  // y from the top of the atlas
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;     // v0 bottom, v1 top
};

class TextAtlas {
 public:
  explicit TextAtlas(int size = 1024);
  const AtlasPiece* Find(const std::string& key) const;
  // Reserves room for a piece of width x height; its pixels are then written with Write.
  // Returns nullptr only when the piece is larger than the atlas.
  const AtlasPiece* Add(const std::string& key, int width, int height);
  // Alpha of the piece's pixel (x, y from its top-left).
  void Write(const AtlasPiece& piece, int x, int y, uint8_t alpha);
  void Clear();

  const TexturePtr& texture() const { return texture_; }
  uint64_t generation() const { return generation_; }
  int size() const { return size_; }
  size_t pieceCount() const { return pieces_.size(); }

 private:
  int size_;
  TexturePtr texture_;
  std::vector<uint8_t>* pixels_ = nullptr;  // the texture's coverage
  std::unordered_map<std::string, AtlasPiece> pieces_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t generation_ = 1;
};
