#pragma once
// A text in a rectangle. By default the text is shown exactly as given, markup and all: that is
// the right mode for names and any text from outside. Texts of the game's own tables turn
// richText on to get their "<color=...>" markup applied.
// The shaped layout is kept until something that changes it (text, font, size, width,
// alignment, wrapping, case, markup) changes; colour and alpha changes only recolour.

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextShaper.h"

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }

  std::string text;
  FontPtr font;  // none: Fonts::Default()
  float fontSize = 24;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at the rectangle's width
  float lineSpacing = 1;
  bool richText = false;
  bool upperCase = false;
  // A vertical gradient from color at the top to gradientEndColor at the bottom.
  bool gradient = false;
  Color gradientEndColor = Color::white();
  // A dark copy drawn under the text, offset in reference pixels, so it reads over a 3D scene.
  bool shadow = false;
  Color shadowColor{0.05f, 0.07f, 0.16f, 0.85f};
  Vector2 shadowOffset{2, -3};

  void Draw(UiDrawContext& context) override;
  // The characters the player sees: markup applied (richText) and case changed (upperCase).
  std::string shownText() const;
  // Size of the laid-out text in reference pixels (as of the last layout).
  Vector2 textSize() const;
  int lineCount() const { return layout_.lineCount; }
  // Lays out now at the given canvas scale and returns the text's size in reference pixels.
  Vector2 PreferredSize(float canvasScale = 1);

 private:
  struct Key {
    std::string text;
    const Font* font = nullptr;
    float pixelSize = 0, width = 0, lineSpacing = 0;
    int alignment = 0;
    bool wrap = false, richText = false, upperCase = false;
    uint64_t atlasGeneration = 0;
    bool operator==(const Key&) const = default;
  };
  void Refresh(float canvasScale, float widthPixels);

  Key key_;
  std::vector<TextSpan> spans_;
  TextLayout layout_;
  float laidOutScale_ = 1;
};
