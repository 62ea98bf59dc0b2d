/*
 * Checks markup parsing and UTF-8 handling on plain strings, with no world behind them. Markup
 * results pass through Flatten, which turns spans into pairs of text and colour name, so one
 * vector comparison covers text, order and colour together. The UTF-8 helpers are called directly
 * and their strings, counts and code points compared.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace {
struct Case {
  const char* text;
  std::vector<std::pair<std::string, const char*>>
      spans;  // text, colour name or "" for the label's
};

// An own colour is named by parsing each candidate and comparing. One outside the list becomes
// "?", which no case expects, so the comparison fails.
std::vector<std::pair<std::string, std::string>> Flatten(const std::vector<TextSpan>& spans) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const TextSpan& s : spans) {
    std::string name;
    if (s.ownColor) {
      for (const char* candidate :
           {"green", "orange", "lime", "red", "white", "yellow", "#123456"}) {
        Color c;
        RichText::ParseColor(candidate, c);
        // The loop runs on after a match, so a new candidate needs a colour that no other has.
        if (c == s.color) name = candidate;
      }
      if (name.empty()) name = "?";
    }
    out.push_back({s.text, name});
  }
  return out;
}
}  // namespace

TEST(RichText, MarkupCases) {
  const Case cases[] = {
      {"Get free <color=orange>KEYS</color>.", {{"Get free ", ""}, {"KEYS", "orange"}, {".", ""}}},
      {"<color=green>a<color=red>b</color>c</color>d",
       {{"a", "green"}, {"b", "red"}, {"c", "green"}, {"d", ""}}},
      {"<color=#123456>x</color>", {{"x", "#123456"}}},
      {"<color=LIME>x</color>", {{"x", "lime"}}},
      {"<color=\"yellow\">x</color>", {{"x", "yellow"}}},
      // Not understood: shown as written.
      {"<color=purplish>x</color>", {{"<color=purplish>x</color>", ""}}},
      {"<color=#12345>x</color>", {{"<color=#12345>x</color>", ""}}},
      // Never closed, or closed without an open: shown as written.
      {"<color=green>x", {{"<color=green>x", ""}}},
      {"a</color>b", {{"a</color>b", ""}}},
      {"<color=green>a</color></color>", {{"a", "green"}, {"</color>", ""}}},
      {"1 < 2 <color", {{"1 < 2 <color", ""}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> expected;
    for (auto& [t, n] : c.spans) expected.push_back({t, n});
    EXPECT_EQ(Flatten(RichText::Parse(c.text, true)), expected) << c.text;
  }
}

TEST(RichText, LiteralModeShowsMarkupAsText) {
  // Names from other players go through the literal mode.
  auto spans = RichText::Parse("<color=red>Boss</color>", false);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].text, "<color=red>Boss</color>");
  EXPECT_FALSE(spans[0].ownColor);
}

// Scripts without case, such as Arabic and Korean, must come back unchanged, and accented letters
// keep their accent.
TEST(Utf8, UpperCaseAcrossScripts) {
  const std::pair<const char*, const char*> cases[] = {
      {"Без имени", "БЕЗ ИМЕНИ"}, {"Tiếng Việt", "TIẾNG VIỆT"}, {"français", "FRANÇAIS"},
      {"انقر للعب", "انقر للعب"}, {"日本語 ok", "日本語 OK"},   {"한국어", "한국어"},
      {"Ελληνικά", "ΕΛΛΗΝΙΚΆ"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(Utf8::ToUpper(in), out) << in;
}

TEST(Utf8, CharactersAndBackspace) {
  EXPECT_EQ(Utf8::CountCharacters("Tiếng"), 5);
  EXPECT_EQ(Utf8::CountCharacters("日本語"), 3);
  EXPECT_EQ(Utf8::CountCharacters("a\xff"), 2);  // a malformed byte counts as one
  // Overlong forms, surrogates and values past U+10FFFF read as the replacement character.
  for (const char* bad : {"\xC0\x80", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    // Starts again at 0 for each string, so decoding begins at its first byte.
    size_t at = 0;
    EXPECT_EQ(Utf8::Next(bad, at), U'\uFFFD') << bad;
  }
  // Cyrillic letters take two bytes each, so the 12 bytes must become 10; dropping a single byte
  // would leave half a letter.
  std::string s = "Привет";
  Utf8::PopBack(s);
  EXPECT_EQ(s, "Приве");
}
