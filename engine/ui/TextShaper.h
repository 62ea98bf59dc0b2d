#pragma once
// Turns label text into positioned pieces of the text atlas. Each line is split into runs of
// one direction (FriBidi levels), one face (the first face of the font that has the character)
// and one colour span; runs are shaped by HarfBuzz inside SDL2_ttf and laid out in visual order.
// Widths and rendered runs are cached by face, size, direction and text, so a label whose text
// did not change costs no shaping at all.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAtlas.h"

struct GlyphQuad {
  float x = 0, y = 0, width = 0, height = 0;  // pixels; y down from the top of the text block
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int span = 0;
};

struct TextStyle {
  const Font* font = nullptr;
  float pixelSize = 16;
  float wrapWidth = 0;   // 0: lines break only at "\n"
  float alignWidth = 0;  // lines are aligned inside this width
  float alignX = 0;      // 0 left, 0.5 centre, 1 right
  float lineSpacing = 1;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  float width = 0, height = 0;  // pixels
  int lineCount = 0;
  uint64_t atlasGeneration = 0;
};

class TextShaper {
 public:
  static TextShaper& Shared();
  TextShaper();
  ~TextShaper();

  void Layout(const std::vector<TextSpan>& spans, const TextStyle& style, TextLayout& out);
  // The same layout for a text of ASCII digits only, laid from a table of the font's digits:
  // a counter that changes every frame costs no shaping and no allocation. False (out left
  // alone) when the text is not such a text or a digit has no face.
  bool LayoutDigits(std::string_view digits, const TextStyle& style, TextLayout& out);
  static bool IsDigits(std::string_view text);
  // Width in pixels of one line of plain text.
  float MeasureWidth(std::string_view text, const Font& font, float pixelSize);
  // The face that draws c in font, or -1 when none has it.
  int FaceFor(const Font& font, char32_t c, int pixelSize);

  TextAtlas& atlas() { return *atlas_; }
  // Frees every font and cached run (tests start from nothing).
  void Reset();

  struct Stats {
    long long shapes = 0;         // calls into the shaper (measure or render)
    long long missingGlyphs = 0;  // characters no face of the font has
    long long facesOpened = 0;    // font files opened at a size (a fallback only when needed)
  } stats;

 private:
  void LayoutOnce(const std::vector<TextSpan>& spans, const TextStyle& style, TextLayout& out);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<TextAtlas> atlas_;
};
