/*
 * Converts between UTF-8 bytes and code points. Decode, CountCharacters and ToUpper all step
 * through the text with Next, so they agree on how malformed input is split, while Encode and
 * ToUpper write through Append.
 */
#include "engine/ui/Utf8.h"

#include <locale.h>

#include <clocale>
#include <cwctype>

// Needs i below the size of the text.
char32_t Utf8::Next(std::string_view s, size_t& i) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the number of bytes that follow; a stray continuation byte
  // gives -1.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return b;
  }
  if (extra < 0 || i + extra > s.size() - 1) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9, 3 shifted
  // by 6 plus 0x29 gives U+00E9.
  char32_t c = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) {
      // Steps over the lead byte alone, so the byte that broke the sequence is read afresh.
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  i += extra + 1;
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < smallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0xFFFD;
  return c;
}

void Utf8::Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u32string Utf8::Decode(std::string_view text) {
  std::u32string out;
  // Enough for any input, as a code point takes at least one byte.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out += Next(text, i);
  return out;
}

std::string Utf8::Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) Append(out, c);
  return out;
}

int Utf8::CountCharacters(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++count) Next(text, i);
  return count;
}

std::string Utf8::ToUpper(std::string_view text) {
  // The C.UTF-8 locale carries the full Unicode case tables whatever the process locale is.
  static locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = Next(text, i);
    // Maps one code point to one, so the count stays the same; without the locale just a to z
    // change.
    if (unicode)
      c = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), unicode));
    else if (c >= 'a' && c <= 'z')
      c -= 32;
    Append(out, c);
  }
  return out;
}

void Utf8::PopBack(std::string& text) {
  // Drops continuation bytes until a lead or ASCII byte has gone; empty text stays empty.
  while (!text.empty()) {
    unsigned char last = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((last & 0xC0) != 0x80) return;
  }
}
