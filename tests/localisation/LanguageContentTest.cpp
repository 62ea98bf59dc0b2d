// The language tables as a translator hands them in: every key in every language, markup as in
// English, numbers kept, every text inside its label, Arabic laid out right to left.

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "engine/ui/RichText.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/Utf8.h"
#include "localisation/AllLanguages.h"

namespace {
// An entry points into the shared tables and holds no copy of the texts, so it is valid as long as
// those tables are.
struct Entry {
  std::string key;  // "heroInfoHero[3]" for an entry of a list
  TextSlotKind slot;
  const LocalText* text;
  bool isList;
};

// Flattens single texts and lists into one sequence, so that a test needs just one loop. The keys
// hold pointers to members, which are applied to the loaded tables here. List entries are numbered
// from 0 in their key.
std::vector<Entry> AllEntries() {
  std::vector<Entry> out;
  const LanguageTexts& t = AllLanguages::Texts();
  for (const TextKey& k : AllLanguages::Keys())
    out.push_back({std::string(k.name), k.slot, &(t.*k.text), false});
  for (const TextListKey& k : AllLanguages::ListKeys())
    for (size_t e = 0; e < (t.*k.list).size(); ++e)
      out.push_back(
          {std::string(k.name) + "[" + std::to_string(e) + "]", k.slot, &(t.*k.list)[e], true});
  return out;
}

// Returns the first capture group of each match, in text order and with repeats kept. The pattern
// therefore needs a group: for a colour tag the result is the colour alone, without the brackets
// around it.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    found.push_back((*it)[1]);
  return found;
}

// The gap between the two ranges leaves out the vowel marks and the Arabic-Indic digits, which are
// no letters and must not decide a line's direction.
bool IsArabicLetter(char32_t c) {
  return (c >= 0x0620 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D3);
}
bool IsLatinLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsLatinOrDigit(char32_t c) {
  return IsLatinLetter(c) || (c >= '0' && c <= '9');
}

// Empty lines are kept: a text without a line break gives one line, and a text that ends in one
// gives an empty last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
    lines.push_back(text.substr(from, at - from));
  lines.push_back(text.substr(from));
  return lines;
}

// The position of Arabic in the order of the language tables. It has to move if that order
// changes, because texts and fonts are both looked up with it.
constexpr int kArabic = 6;
}  // namespace

TEST(LanguageContent, EveryKeyHasATextInEveryLanguage) {
  EXPECT_TRUE(AllLanguages::Problems().empty())
      << "first problem: " << (AllLanguages::Problems().empty() ? "" : AllLanguages::Problems()[0]);
  for (const Entry& e : AllEntries())
    for (int i = 0; i < AllLanguages::count; ++i)
      EXPECT_FALSE(AllLanguages::Text(*e.text, i).empty()) << e.key << " in " << i;
  // The tables are really translated: a language that fell back to English would repeat it.
  const LanguageTexts& t = AllLanguages::Texts();
  // Index 0 is English, the text compared against, so the loop starts at 1.
  for (int i = 1; i < AllLanguages::count; ++i) {
    EXPECT_NE(t.menuTapToPlay[static_cast<size_t>(i)], t.menuTapToPlay[0]) << i;
    EXPECT_NE(t.menuNoteMissions[static_cast<size_t>(i)], t.menuNoteMissions[0]) << i;
  }
}

// Language 3 is read from a text with several faults at once. Good keys must still be taken,
// faulty ones must leave the table alone, and each fault must get its own message.
TEST(LanguageContent, ReadingReportsEveryFaultAndKeepsWhatWasThere) {
  LanguageTexts into;
  for (const TextListKey& k : AllLanguages::ListKeys())
    (into.*k.list).resize(static_cast<size_t>(k.entries));
  into.menuOn[3] = "An";
  std::vector<std::string> problems;
  // One good key, one misspelt key, a list that is too short and a number where a text belongs.
  // The misspelling counts twice: menuOnn is unknown, and menuOn is missing.
  AllLanguages::ReadLanguage(R"({"menuOff": "Aus", "menuOnn": "typo",
      "otherNameItemBonus": ["one", "two"], "menuTapToPlay": 7})",
                             3, into, problems);
  EXPECT_EQ(into.menuOff[3], "Aus");
  EXPECT_EQ(into.menuOn[3], "An");  // missing: the text already there stays
  // Looks for a part of a message, since the many other keys absent from this small text are
  // reported as well.
  auto has = [&](const std::string& part) {
    for (const std::string& p : problems)
      if (p.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("DE.json: menuOn is missing"));
  EXPECT_TRUE(has("menuTapToPlay is missing or not a text"));
  EXPECT_TRUE(has("unknown key menuOnn"));
  EXPECT_TRUE(has("otherNameItemBonus needs 5 texts"));
  // Emptied so that the count of one below covers the unreadable text alone: it gives a single
  // message and not one for each missing key.
  problems.clear();
  AllLanguages::ReadLanguage("{not json", 3, into, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "DE.json: not a JSON object");
}

TEST(LanguageContent, MarkupIsBalancedAndKeptAsInEnglish) {
  const std::regex color("<color=([a-z#0-9]+)>");
  for (const Entry& e : AllEntries()) {
    // English sets the colours that each translation must use.
    std::vector<std::string> english = Matches((*e.text)[0], color);
    for (int i = 0; i < AllLanguages::count; ++i) {
      const std::string& text = AllLanguages::Text(*e.text, i);
      std::string shown = RichText::StripMarkup(text);
      // An unmatched tag would be shown as the characters it is.
      EXPECT_EQ(shown.find("<color"), std::string::npos) << e.key << " in " << i;
      EXPECT_EQ(shown.find("</color>"), std::string::npos) << e.key << " in " << i;
      // Compares whole lists, so the number and the order of the colours count too. Green then red
      // in English does not match red then green in a translation.
      EXPECT_EQ(Matches(text, color), english) << e.key << " in " << i;
    }
  }
}

TEST(LanguageContent, ComposedTextsAndNumbersAreInEveryLanguage) {
  const LanguageTexts& t = AllLanguages::Texts();
  // Takes unbroken runs of digits: "1,000" yields "1" and "000", so a translation may use another
  // separator between them.
  const std::regex number("([0-9]+)");
  for (const Entry& e : AllEntries()) {
    for (int i = 0; i < AllLanguages::count; ++i) {
      const std::string& text = AllLanguages::Text(*e.text, i);
      EXPECT_EQ(text.find('{'), std::string::npos) << e.key << " in " << i;
      // Profiles write measures in each language's own units and decimal marks.
      if (e.isList) continue;
      std::vector<std::string> numbers = Matches(text, number);
      // The check runs one way. A translation may hold further numbers, and a number that English
      // repeats needs to be found just once.
      for (const std::string& n : Matches((*e.text)[0], number))
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), n), numbers.end())
            << e.key << " in " << i << " lacks " << n;
    }
  }
  for (int i = 0; i < AllLanguages::count; ++i) {
    size_t at = static_cast<size_t>(i);
    EXPECT_NE(t.menuNoteInvite[at].find("300"), std::string::npos) << i;
    EXPECT_NE(t.menuInforDetail[at].find(AllLanguages::gameName), std::string::npos) << i;
    // The two halves are joined because the name may stand in either one, depending on the word
    // order of the language.
    EXPECT_NE((t.menuInforStart[at] + t.menuInforEnd[at]).find(AllLanguages::gameName),
              std::string::npos)
        << i;
    EXPECT_EQ(t.notifiTitle[at], AllLanguages::gameName);
    EXPECT_NE(t.playWinXTimes[at].find('?'), std::string::npos) << i;  // the count goes there
    EXPECT_NE(t.playBonusContent[at].find("Divevore RI"), std::string::npos) << i;
  }
  // A cancel button still showing Russian is a cancel button whatever the current language.
  EXPECT_TRUE(AllLanguages::InAnyLanguage(t.menuCancel, "Отмена"));
  EXPECT_TRUE(AllLanguages::InAnyLanguage(t.menuCancel, "キャンセル"));
  // A Russian text from another button must not match, or the lookup would accept any known
  // language instead of this one key.
  EXPECT_FALSE(AllLanguages::InAnyLanguage(t.menuCancel, "Применить"));
}

TEST(LanguageContent, EveryTextFitsItsLabelInItsOwnFont) {
  TextShaper& shaper = TextShaper::Shared();
  // The shaper is shared and its counter carries over from earlier use, so the test compares with
  // the value at the start and does not expect zero.
  long long missingBefore = shaper.stats.missingGlyphs;
  for (const Entry& e : AllEntries()) {
    TextSlot slot = SlotOf(e.slot);
    for (int i = 0; i < AllLanguages::count; ++i) {
      // The font depends on both the slot's role and the language. The pointer is held here
      // because the text style below carries just the raw address.
      FontPtr font = AllLanguages::FontOf(slot.role, i);
      std::string text = AllLanguages::Text(*e.text, i);
      // The question mark gives way to a count of four digits, so the width is checked with a long
      // number in place. A text without the mark would make replace throw.
      if (e.key == "playWinXTimes") text.replace(text.find('?'), 1, "9999");
      TextLayout layout;
      // A slot that does not wrap passes 0 as its wrap width, so an overlong text shows up as too
      // wide and not as an extra line.
      shaper.Layout(
          RichText::Parse(text, true),
          TextStyle{font.get(), slot.fontSize, slot.wrap() ? slot.width : 0, slot.width, 0.5f, 1},
          layout);
      // The one unit of slack is for rounding in the measured width.
      EXPECT_LE(layout.width, slot.width + 1) << e.key << " in " << i << ": " << text;
      EXPECT_LE(layout.lineCount, slot.lines) << e.key << " in " << i << ": " << text;
      EXPECT_LE(layout.height, slot.box().y) << e.key << " in " << i << ": " << text;
    }
  }
  EXPECT_EQ(shaper.stats.missingGlyphs, missingBefore) << "a character no font of its language has";
}

TEST(LanguageContent, ArabicTextsAreWrittenAndLaidOutRightToLeft) {
  TextShaper& shaper = TextShaper::Shared();
  const Font& font = *AllLanguages::FontB(kArabic);
  // Joined letters are shaped as a word, not set one by one.
  float letters = shaper.MeasureWidth("ل", font, 20) + shaper.MeasureWidth("ع", font, 20) +
                  shaper.MeasureWidth("ب", font, 20);
  // Joined forms may come out narrower or wider than the separate letters, so only the size of the
  // difference is checked.
  EXPECT_GT(std::abs(shaper.MeasureWidth("لعب", font, 20) - letters), 0.5f);
  // Counts the lines that reach the layout check, since a loop that skipped them all would pass
  // without having tested anything.
  int mixedLinesChecked = 0;
  for (const Entry& e : AllEntries()) {
    const std::string text = RichText::StripMarkup(AllLanguages::Text(*e.text, kArabic));
    bool anyArabic = false;
    for (const std::string& line : Lines(text)) {
      std::u32string chars = Utf8::Decode(line);
      // Digits, spaces and punctuation are passed over, because they do not set the direction of a
      // line.
      auto firstStrong = std::find_if(chars.begin(), chars.end(), [](char32_t c) {
        return IsArabicLetter(c) || IsLatinLetter(c);
      });
      bool hasArabic = std::any_of(chars.begin(), chars.end(), IsArabicLetter);
      anyArabic |= hasArabic;
      if (!hasArabic) continue;  // a name alone
      // The line's first strong letter sets its direction.
      EXPECT_TRUE(IsArabicLetter(*firstStrong)) << e.key << ": " << line;
      auto firstLatin = std::find_if(chars.begin(), chars.end(), IsLatinOrDigit);
      // Skips lines without a Latin letter or digit, and lines where a digit stands before the
      // first letter, since those have no leading Arabic words to measure.
      if (firstLatin == chars.end() || firstLatin < firstStrong) continue;
      // A line that starts in Arabic and carries a name or a number: the Arabic words before
      // it are the rightmost run.
      std::u32string leadChars(chars.begin(), firstLatin);
      while (!leadChars.empty() && !IsArabicLetter(leadChars.back())) leadChars.pop_back();
      // Spaces and punctuation between the last Arabic letter and the name or number were dropped
      // above, so the measured width ends on a letter.
      std::string lead = Utf8::Encode(leadChars);
      TextLayout layout;
      shaper.Layout({TextSpan{line, false, {}}}, TextStyle{&font, 20, 0, 0, 0, 1}, layout);
      ASSERT_FALSE(layout.quads.empty());
      // Picks the quad that starts furthest right. Taking the maximum of an empty list would be
      // undefined, which is why the assertion comes first.
      const GlyphQuad& rightmost =
          *std::max_element(layout.quads.begin(), layout.quads.end(),
                            [](const GlyphQuad& a, const GlyphQuad& b) { return a.x < b.x; });
      float leadWidth = shaper.MeasureWidth(lead, font, 20);
      // The rightmost run has to end flush with the right edge of the line.
      EXPECT_NEAR(rightmost.x + rightmost.width, layout.width, 1) << e.key;
      // That run must also be wide enough for all the leading Arabic words. If the name or number
      // had been placed on the right, its quad would usually be too narrow.
      EXPECT_GE(rightmost.width + 1, leadWidth) << e.key << ": " << line;
      ++mixedLinesChecked;
    }
    // The notification title is the game's name in each language, so it need not hold Arabic
    // letters.
    if (e.key != "notifiTitle") {
      EXPECT_TRUE(anyArabic) << e.key << " is not in Arabic";
    }
  }
  EXPECT_GT(mixedLinesChecked, 5);
}
