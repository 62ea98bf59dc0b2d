#pragma once
// Fonts as labels name them: an ordered list of font faces, tried per character, so one label
// can hold Latin, Arabic and CJK text. The language table picks the first face per language;
// the rest are fallbacks for names typed by other players.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Headings, buttons and short labels use Heading (bold); notes and longer texts use Body.
enum class FontRole { Heading, Body };

struct FontFace {
  std::string file;  // relative to Fonts::Root() unless absolute
  int index = 0;     // face inside a collection (.ttc)
};

struct Font {
  std::string name;
  std::vector<FontFace> faces;
};
using FontPtr = std::shared_ptr<const Font>;

struct Fonts {
  // Folder the font files are found in; the Debian Noto and DejaVu packages by default.
  static void SetRoot(std::string root);
  static const std::string& Root();
  // The font of a language code (EN RU FR DE ES PT SA JP KR CN VN; TW for traditional Chinese);
  // an unknown code gets the Latin font with every fallback.
  static FontPtr ForLanguage(std::string_view code, FontRole role = FontRole::Heading);
  static FontPtr Default() { return ForLanguage("EN", FontRole::Body); }
  // The full path of a face's file.
  static std::string PathOf(const FontFace& face);
};
