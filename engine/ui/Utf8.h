#pragma once
// UTF-8 text as the UI sees it: code points, character counts and case that holds for every
// script the game shows (Cyrillic and Vietnamese change, Arabic and CJK have no case).

#include <string>
#include <string_view>

struct Utf8 {
  // The code point at i, advancing i; a malformed byte reads as U+FFFD and advances by one.
  static char32_t Next(std::string_view text, size_t& i);
  static void Append(std::string& out, char32_t c);
  static std::u32string Decode(std::string_view text);
  static std::string Encode(std::u32string_view text);
  // Code points, so "Tiếng" counts 5 when precomposed.
  static int CountCharacters(std::string_view text);
  static std::string ToUpper(std::string_view text);
  // Removes the last code point (backspace in an input field).
  static void PopBack(std::string& text);
};
