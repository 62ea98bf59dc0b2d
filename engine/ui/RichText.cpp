/*
 * Splits a label's text into spans of one colour each. Tokenize cuts the text into plain pieces
 * and well-formed colour tags, then marks the tags that pair up. Parse walks those tokens with a
 * stack of colours: matched tags push and pop, and everything else is appended as text.
 * StripMarkup joins the spans of the same parse, so it removes exactly the tags that take effect.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace {
struct NamedColor {
  std::string_view name;
  unsigned rgb;
};
// Names must be lower case here, since ParseColor lowers only the text it compares with them.
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00}};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast matters: tolower is undefined for negative char values, which bytes of non-ASCII text
  // can be.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// source is a view into the caller's text, so tokens must not outlive it.
struct Token {
  enum class Kind { Text, Open, Close } kind;
  std::string_view source;
  Color color;
  bool matched = false;
};

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Reads a tag at the start of rest; false when it is not a tag we apply.
bool ReadTag(std::string_view rest, Token& token) {
  if (rest.starts_with(kClose)) {
    token = {Token::Kind::Close, rest.substr(0, kClose.size()), {}};
    return true;
  }
  if (!rest.starts_with(kOpen)) return false;
  size_t end = rest.find('>');
  if (end == std::string_view::npos) return false;
  std::string_view value = rest.substr(kOpen.size(), end - kOpen.size());
  // Quotes go only as a matching pair; the size check keeps a lone quote from counting as both
  // ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  Color color;
  if (!RichText::ParseColor(value, color)) return false;
  token = {Token::Kind::Open, rest.substr(0, end + 1), color};
  return true;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t textStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    Token tag{};
    // textStart stays where it is, so a "<" that starts no tag remains part of the running text.
    if (!ReadTag(text.substr(i), tag)) continue;
    if (i > textStart)
      tokens.push_back({Token::Kind::Text, text.substr(textStart, i - textStart), {}});
    tokens.push_back(tag);
    // One less than the tag's length, because the loop's own increment takes the last step.
    i += tag.source.size() - 1;
    textStart = i + 1;
  }
  if (textStart < text.size()) tokens.push_back({Token::Kind::Text, text.substr(textStart), {}});
  // Pair opens with closes; what stays unpaired is plain text.
  std::vector<size_t> open;
  // A close pairs with the nearest open still waiting. In "<color=red>a<color=blue>b</color>" blue
  // is matched, and the red tag stays visible as text.
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == Token::Kind::Open) open.push_back(i);
    if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
      tokens[open.back()].matched = tokens[i].matched = true;
      open.pop_back();
    }
  }
  return tokens;
}
}  // namespace

bool RichText::ParseColor(std::string_view name, Color& out) {
  // "#80ff0040" gives bytes 128, 255, 0 and 64; with six digits alpha stays 255. out is written
  // only on success.
  if (name.size() >= 7 && name[0] == '#') {
    std::string_view hex = name.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    int bytes[4] = {0, 0, 0, 255};
    for (size_t k = 0; k < hex.size() / 2; ++k) {
      int hi = Hex(hex[2 * k]), lo = Hex(hex[2 * k + 1]);
      if (hi < 0 || lo < 0) return false;
      bytes[k] = hi * 16 + lo;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  for (const NamedColor& n : kNamed) {
    if (n.name.size() != name.size()) continue;
    bool same = true;
    for (size_t k = 0; k < name.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(name[k])) == n.name[k];
    if (!same) continue;
    out = Color::FromBytes((n.rgb >> 16) & 255, (n.rgb >> 8) & 255, n.rgb & 255);
    return true;
  }
  return false;
}

std::vector<TextSpan> RichText::Parse(std::string_view text, bool markup) {
  std::vector<TextSpan> spans;
  if (!markup) {
    spans.push_back({std::string(text), false, {}});
    return spans;
  }
  std::vector<Color> stack;
  // Joins a piece to the last span when the colour is the same, so "a<color=red>b" with no close
  // comes out as one span.
  auto append = [&](std::string_view piece) {
    bool own = !stack.empty();
    Color color = own ? stack.back() : Color{};
    if (spans.empty() || spans.back().ownColor != own || !(spans.back().color == color))
      spans.push_back({std::string(), own, color});
    spans.back().text += piece;
  };
  for (const Token& t : Tokenize(text)) {
    if (t.kind == Token::Kind::Text || !t.matched)
      append(t.source);
    else if (t.kind == Token::Kind::Open)
      stack.push_back(t.color);
    else
      stack.pop_back();
  }
  // Empty text, or text made only of matched tags, still gives one empty span, so the result is
  // never empty.
  if (spans.empty()) spans.push_back({});
  return spans;
}

std::string RichText::StripMarkup(std::string_view text) {
  std::string out;
  for (const TextSpan& s : Parse(text, true)) out += s.text;
  return out;
}
