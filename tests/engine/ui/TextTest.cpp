/*
 * Checks text layout from two sides: through labels drawn by a world frame, whose vertices and
 * line counts are read back, and by calling the shared TextShaper directly with a style. The
 * shaper and its counters outlive a single test, so counts are compared with a reading taken
 * earlier in the same test. Where a cached result would hide the work, the test uses a text or
 * size of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "UiFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextShaper.h"

class TextTest : public UiFixture {
 protected:
  // The rectangle is 300 wide, the limit that the wrapping test measures against.
  Label* MakeLabel(const std::string& text, Vector2 position = {0, 0}) {
    RectTransform* rt = Element("Label", nullptr, position, {300, 60});
    auto* label = rt->gameObject->AddComponent<Label>();
    label->text = text;
    return label;
  }
  // A running total that is not reset between tests, so only the difference of two readings means
  // anything.
  long long Shapes() const { return TextShaper::Shared().stats.shapes; }
};

TEST_F(TextTest, UnchangedLabelsCostNoShaping) {
  Label* a = MakeLabel("Score 1234 unique-a");
  Frame();
  // Read after the first frame, which may shape the new text; the five idle frames must add
  // nothing to it.
  long long afterFirst = Shapes();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Shapes(), afterFirst);
  // Colour and alpha recolour the same layout.
  a->color = Color::red();
  a->color.a = 0.5f;
  Frame();
  EXPECT_EQ(Shapes(), afterFirst);
  EXPECT_FLOAT_EQ(overlay.vertices.back().color.a, 0.5f);
  // Another label with the same text reuses the cached run.
  MakeLabel("Score 1234 unique-a", {0, 100});
  Frame();
  EXPECT_EQ(Shapes(), afterFirst);
  // The ending changes along with the number, so no cached run fits the whole text.
  a->text = "Score 1235 unique-b";
  Frame();
  EXPECT_GT(Shapes(), afterFirst);
  // A counter's new value is made of digits already drawn: no shaping.
  long long beforeCount = Shapes();
  // 5321 only reorders the digits 1, 2, 3 and 5 of the text before, and the words around it stay
  // the same.
  a->text = "Score 5321 unique-b";
  Frame();
  EXPECT_EQ(Shapes(), beforeCount);
}

TEST_F(TextTest, DigitsLaidFromTheTableMatchTheGeneralLayout) {
  struct Case {
    const char* language;
    const char* digits;
    TextStyle style;
  };
  const Case cases[] = {
      {"EN", "1234567890", {nullptr, 24, 0, 0, 0, 1}},
      {"EN", "907", {nullptr, 31, 0, 300, 0.5f, 1.2f}},  // centred in a wider rectangle
      {"SA", "300", {nullptr, 20, 0, 120, 1, 1}},
      {"CN", "42", {nullptr, 18, 10, 60, 0, 1}},  // too narrow, yet digits never break
  };
  for (const Case& c : cases) {
    TextStyle style = c.style;
    // The cases leave the font null because it depends on the language; it must be set before
    // either layout runs.
    style.font = Fonts::ForLanguage(c.language, FontRole::Body).get();
    TextLayout general, table;
    TextShaper::Shared().Layout({TextSpan{c.digits, false, {}}}, style, general);
    ASSERT_TRUE(TextShaper::Shared().LayoutDigits(c.digits, style, table)) << c.digits;
    // Asserted first, because the loop indexes both lists with the same i.
    ASSERT_EQ(table.quads.size(), general.quads.size()) << c.digits;
    for (size_t i = 0; i < table.quads.size(); ++i) {
      const GlyphQuad &a = table.quads[i], &b = general.quads[i];
      // Compared with ==, without a tolerance: a digit from the table may not shift even by a
      // fraction of a pixel against the general layout.
      EXPECT_EQ(std::tie(a.x, a.y, a.width, a.height, a.u0, a.v0, a.u1, a.v1),
                std::tie(b.x, b.y, b.width, b.height, b.u0, b.v0, b.u1, b.v1))
          << c.language << " " << c.digits << " digit " << i;
    }
    EXPECT_EQ(table.width, general.width) << c.digits;
    EXPECT_EQ(table.height, general.height) << c.digits;
    EXPECT_EQ(table.lineCount, general.lineCount) << c.digits;
  }
  // One layout goes through all four refused texts, and it must still be empty afterwards: a
  // refusal writes nothing. Letters, signs, spaces and the empty string are refused alike.
  TextLayout untouched;
  const Font& font = *Fonts::ForLanguage("EN", FontRole::Body);
  for (const char* text : {"", "12a", "-5", "1 2"})
    EXPECT_FALSE(
        TextShaper::Shared().LayoutDigits(text, TextStyle{&font, 20, 0, 0, 0, 1}, untouched))
        << text;
  EXPECT_TRUE(untouched.quads.empty());
}

TEST_F(TextTest, AFallbackFaceOpensOnlyForACharacterItHolds) {
  // The Latin font's fallbacks include the Arabic and CJK faces; a size no test used before.
  const Font& font = *Fonts::ForLanguage("EN", FontRole::Body);
  ASSERT_GT(font.faces.size(), 2u);
  TextShaper& shaper = TextShaper::Shared();
  long long before = shaper.stats.facesOpened, missing = shaper.stats.missingGlyphs;
  TextLayout latin;
  shaper.Layout({TextSpan{"Latin only", false, {}}}, TextStyle{&font, 23, 0, 0, 0, 1}, latin);
  EXPECT_FALSE(latin.quads.empty());
  // The new size needs the first face opened once. A higher count would mean that fallbacks open
  // before a character calls for them.
  EXPECT_EQ(shaper.stats.facesOpened, before + 1) << "the first face alone";
  TextLayout mixed;
  shaper.Layout({TextSpan{"Latin \u4f60\u597d", false, {}}}, TextStyle{&font, 23, 0, 0, 0, 1},
                mixed);
  // Only a lower bound: how many faces the two characters open is left free.
  EXPECT_GT(shaper.stats.facesOpened, before + 1) << "a fallback for the Chinese characters";
  EXPECT_FALSE(mixed.quads.empty());
  EXPECT_EQ(shaper.stats.missingGlyphs, missing);
}

TEST_F(TextTest, MeasuredWidthsAreCached) {
  const Font& font = *Fonts::ForLanguage("EN", FontRole::Body);
  float first = TextShaper::Shared().MeasureWidth("measure me once", font, 20);
  long long shapes = Shapes();
  EXPECT_FLOAT_EQ(TextShaper::Shared().MeasureWidth("measure me once", font, 20), first);
  EXPECT_EQ(Shapes(), shapes);
  // The longer text starts with the cached one, so this also shows that an entry is not matched by
  // its beginning.
  EXPECT_GT(TextShaper::Shared().MeasureWidth("measure me once more", font, 20), first);
}

TEST_F(TextTest, ArabicRunsRightToLeftWithDigitsInOrder) {
  const Font& font = *Fonts::ForLanguage("SA", FontRole::Body);
  TextLayout layout;
  TextShaper::Shared().Layout({TextSpan{"انقر للعب 300 مرة", false, {}}},
                              TextStyle{&font, 20, 0, 0, 0, 1}, layout);
  // The last word on the left, then the digits 3 0 0 left to right, the first words on the right.
  ASSERT_EQ(layout.quads.size(), 5u);
  // Sorted by x in a copy, so the checks follow the order on screen whatever order the layout
  // stores. q[0] is then the last word, q[1] to q[3] the digits and q[4] the first words.
  std::vector<GlyphQuad> q = layout.quads;
  std::sort(q.begin(), q.end(), [](const GlyphQuad& a, const GlyphQuad& b) { return a.x < b.x; });
  EXPECT_NE(q[1].u0, q[2].u0);  // "3" then "0"
  EXPECT_EQ(q[2].u0, q[3].u0);  // "0" twice
  EXPECT_FLOAT_EQ(q[1].width, TextShaper::Shared().MeasureWidth("3", font, 20));
  EXPECT_NEAR(q[1].width + q[2].width + q[3].width,
              TextShaper::Shared().MeasureWidth("300", font, 20), 1);
  // The rightmost run is the first words (with the space after them).
  float firstWords = TextShaper::Shared().MeasureWidth("انقر للعب", font, 20);
  // The space belongs to this run, so it may be wider than the words measured alone, but by less
  // than 10.
  EXPECT_GE(q[4].width, firstWords);
  EXPECT_LT(q[4].width, firstWords + 10);
  // Mixed line in a left-to-right paragraph keeps the Arabic word in one joined run.
  TextShaper::Shared().Layout({TextSpan{"Player مرة 7", false, {}}},
                              TextStyle{&font, 20, 0, 0, 0, 1}, layout);
  // One quad each for "Player", the Arabic word and the 7.
  EXPECT_EQ(layout.quads.size(), 3u);
}

TEST_F(TextTest, WrapsAtWidthAndBreaksCjkAnywhere) {
  Label* latin = MakeLabel("one two three four five six seven eight nine ten");
  latin->fontSize = 20;
  // 24 full-width characters at size 20 need about 480, well over 300, and there is no space to
  // break at.
  Label* cjk = MakeLabel("点击播放点击播放点击播放点击播放点击播放点击播放", {0, 100});
  cjk->font = Fonts::ForLanguage("CN", FontRole::Body);
  cjk->fontSize = 20;
  Label* broken = MakeLabel("first\nsecond", {0, -100});
  // With wrapping off, only the newline can start a line, so the count is exactly 2.
  broken->wrap = false;
  Frame();
  EXPECT_GE(latin->lineCount(), 2);
  EXPECT_LE(latin->textSize().x, 300);
  EXPECT_GE(cjk->lineCount(), 2);
  EXPECT_LE(cjk->textSize().x, 300);
  EXPECT_EQ(broken->lineCount(), 2);
}

TEST_F(TextTest, MarkupGradientAndUpperCaseReachTheVertices) {
  Label* label = MakeLabel("ab <color=lime>cd</color>");
  label->richText = true;
  label->upperCase = true;
  label->gradient = true;
  label->color = Color::white();
  label->gradientEndColor = Color::FromBytes(255, 0, 0);
  Frame();
  // Two spans, "ab " and "cd", with four vertices each.
  ASSERT_EQ(overlay.vertices.size(), 8u);
  // The label's own span: white at the top, towards red at the bottom.
  EXPECT_EQ(overlay.vertices[3].color, Color::white());
  // Vertex 3 is a top corner and vertex 0 a bottom one. Green falls from 1 in white to 0 in red,
  // so below 0.2 is close to the gradient's end.
  EXPECT_LT(overlay.vertices[0].color.g, 0.2f);
  // The markup span keeps its colour.
  EXPECT_EQ(overlay.vertices[4].color, Color(0, 1, 0, 1));
  label->richText = false;
  // The visible tags lengthen the text; without wrapping it stays on one line and so in one quad.
  label->wrap = false;
  Frame();
  EXPECT_EQ(overlay.vertices.size(), 4u);  // one run, tags shown
}

TEST_F(TextTest, LineWiderThanTheAtlasIsStillDrawn) {
  const Font& font = *Fonts::ForLanguage("EN", FontRole::Body);
  std::string line;
  for (int i = 0; i < 40; ++i) line += "word" + std::to_string(i) + " ";
  TextLayout layout;
  TextShaper::Shared().Layout({TextSpan{line, false, {}}}, TextStyle{&font, 40, 0, 0, 0, 1},
                              layout);
  EXPECT_GT(layout.width, TextShaper::Shared().atlas().size());
  // The line has to be split over several quads, as no single picture in the atlas could hold its
  // width.
  ASSERT_GT(layout.quads.size(), 1u);
  // The last piece must end where the line ends, so no tail is lost.
  EXPECT_NEAR(layout.quads.back().x + layout.quads.back().width, layout.width, 1);
}
