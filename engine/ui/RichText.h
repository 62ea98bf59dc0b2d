#pragma once
// Colour markup in label texts: "<color=green>" ... "</color>", nested, with named colours or
// "#rrggbb" / "#rrggbbaa". A tag that is not understood, a tag never closed and a close without
// an open are shown as the characters they are, so a stray "<" is seen rather than lost.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct TextSpan {
  std::string text;
  bool ownColor = false;  // false: the label's colour
  Color color;
  bool operator==(const TextSpan&) const = default;
};

struct RichText {
  // With markup off the whole text is one span in the label's colour.
  static std::vector<TextSpan> Parse(std::string_view text, bool markup);
  // A colour name ("orange") or "#rrggbb[aa]".
  static bool ParseColor(std::string_view name, Color& out);
  // The text with every markup tag that Parse would apply taken out.
  static std::string StripMarkup(std::string_view text);
};
