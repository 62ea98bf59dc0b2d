/*
 * Turns numbers into text through std::to_chars, which ignores the locale, and splits, joins and
 * cleans text. Each function builds a new string and shares no state with the others.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string Format::Int(long long value) {
  // The longest long long takes 20 characters, 19 digits and a sign.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string Format::Float(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Whole values go through Int, so -0.0 comes out as "0". The bound keeps the cast within the
  // range of long long.
  if (value == std::floor(value) && std::fabs(value) < 1e15f)
    return Int(static_cast<long long>(value));
  char buffer[64];
  // Fixed notation keeps exponents out: 2.5e-07f gives "0.00000025".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string Format::Fixed(double value, int decimals) {
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string Format::PadLeft(std::string_view text, size_t width, char fill) {
  // Text is never cut, and returning here keeps the unsigned subtraction below from wrapping.
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), fill) + std::string(text);
}

std::vector<std::string> Format::Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    // After a trailing separator start equals the text's size, which substr accepts: "a;" gives
    // "a" and "".
    start = at + 1;
  }
}

std::string Format::Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

std::string Format::Trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return "";
  size_t last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

std::string Format::RemoveSpaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

std::string Format::Replace(std::string_view text, std::string_view from, std::string_view to) {
  // An empty from would match at every start without moving it on, and the loop would never end.
  if (from.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(to);
    // The search goes on behind the match in the source, so inserted text is not replaced again:
    // "a" to "aa" turns "aba" into "aabaa".
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}
