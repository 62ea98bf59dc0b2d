#pragma once
// Numbers as text in the invariant form (never the locale), and the text helpers the game uses.

#include <string>
#include <string_view>
#include <vector>

struct Format {
  static std::string Int(long long value);
  // Shortest text that reads back as the same float ("0.5", "1500", "2.5E+07" never appears).
  static std::string Float(float value);
  static std::string Fixed(double value, int decimals);
  static std::string PadLeft(std::string_view text, size_t width, char fill);
  // Keeps empty pieces: Split("a;;b", ';') gives "a", "", "b"; Split("", ';') gives one "".
  static std::vector<std::string> Split(std::string_view text, char separator);
  static std::string Join(const std::vector<std::string>& parts, std::string_view separator);
  static std::string Trim(std::string_view text);
  static std::string RemoveSpaces(std::string_view text);
  static std::string Replace(std::string_view text, std::string_view from, std::string_view to);
};
