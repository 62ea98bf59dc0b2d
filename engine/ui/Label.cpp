/*
 * Turns a string into positioned glyph quads and draws them in the label's rectangle. Draw and
 * PreferredSize both go through Refresh, which rebuilds the spans and the layout when an input or
 * the glyph atlas has changed. The layout is in pixels at the canvas scale, with y running down
 * from the top of the text block. Draw flips it to the screen's upward y, applies any further
 * scaling and works out the colours.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace {
float AlignX(TextAnchor a) {
  // Relies on TextAnchor listing three columns per row: LowerCenter is 7, so its column is 1 (0.5)
  // and its row is 2 (1).
  int column = static_cast<int>(a) % 3;
  return column * 0.5f;
}
float AlignY(TextAnchor a) {
  int row = static_cast<int>(a) / 3;
  return row * 0.5f;  // 0 top, 0.5 middle, 1 bottom
}
}  // namespace

void Label::Refresh(float canvasScale, float widthPixels) {
  const Font* f = font ? font.get() : Fonts::Default().get();
  TextShaper& shaper = TextShaper::Shared();
  // A layout whose atlas pieces were thrown away is stale even with the same text.
  bool atlasCurrent = layout_.atlasGeneration == shaper.atlas().generation();
  // Compared field by field: building a key would copy the text every frame.
  if (atlasCurrent && key_.text == text && key_.font == f &&
      key_.pixelSize == fontSize * canvasScale && key_.width == widthPixels &&
      key_.lineSpacing == lineSpacing && key_.alignment == static_cast<int>(alignment) &&
      key_.wrap == wrap && key_.richText == richText && key_.upperCase == upperCase)
    return;
  Key key{text,
          f,
          fontSize * canvasScale,
          widthPixels,
          lineSpacing,
          static_cast<int>(alignment),
          wrap,
          richText,
          upperCase,
          layout_.atlasGeneration};
  // A wrap width of 0 leaves lines unbroken, while the full width is still passed for alignment.
  TextStyle style{f,           key.pixelSize,     wrap ? widthPixels : 0,
                  widthPixels, AlignX(alignment), lineSpacing};
  // Counters change every frame: digits need no markup, case or shaping, and reuse the span.
  if (TextShaper::IsDigits(text) && shaper.LayoutDigits(text, style, layout_)) {
    // Draw looks up each quad's span by index, so the digits path needs one too. ownColor is reset
    // because the reused span may still carry a colour from earlier markup.
    spans_.resize(1);
    spans_[0].text = text;
    spans_[0].ownColor = false;
  } else {
    spans_ = RichText::Parse(text, richText);
    if (upperCase)
      for (TextSpan& s : spans_) s.text = Utf8::ToUpper(s.text);
    shaper.Layout(spans_, style, layout_);
  }
  key.atlasGeneration = layout_.atlasGeneration;
  key_ = std::move(key);
  // Kept so textSize can convert back: 36 pixels laid out at scale 1.5 are 24 reference pixels.
  laidOutScale_ = canvasScale;
}

std::string Label::shownText() const {
  std::string shown = richText ? RichText::StripMarkup(text) : text;
  return upperCase ? Utf8::ToUpper(shown) : shown;
}

Vector2 Label::textSize() const {
  return {layout_.width / laidOutScale_, layout_.height / laidOutScale_};
}

Vector2 Label::PreferredSize(float canvasScale) {
  const RectTransform* rt = gameObject ? GetComponent<RectTransform>() : nullptr;
  // This replaces the layout Draw uses, so measuring at a scale other than the canvas's makes the
  // next Draw lay out again.
  Refresh(canvasScale, rt ? rt->size().x * canvasScale : 0);
  return textSize();
}

void Label::Draw(UiDrawContext& c) {
  const RectTransform& rt = c.rect;
  Refresh(c.canvasScale, rt.size().x * c.canvasScale);
  Color base = DrawColor(c);
  if (base.a <= 0 && !richText) return;
  OverlayRect r = rt.screenRect();
  // The canvas scale is already in the glyph sizes, so only the remainder is applied: a screen
  // scale of 3 on a canvas scale of 1.5 leaves 2.
  float kx = rt.screenScale().x / c.canvasScale, ky = rt.screenScale().y / c.canvasScale;
  float blockHeight = layout_.height * ky;
  // The spare height is shared out by the alignment: a 40 pixel block centred in 100 starts 30
  // below the top edge.
  float top = r.y + r.height - (r.height - blockHeight) * AlignY(alignment);
  // Whole-pixel positions are used just at natural size; rounding scaled text would make it jump
  // while its scale is animated.
  bool snap = std::fabs(kx - 1) < 1e-4f && std::fabs(ky - 1) < 1e-4f;
  if (snap) top = std::round(top);
  float left = snap ? std::round(r.x) : r.x;
  const Texture* atlas = TextShaper::Shared().atlas().texture().get();
  // The end colour takes its alpha from base, so gradientEndColor's own alpha has no effect.
  Color end{gradientEndColor.r * tint.r, gradientEndColor.g * tint.g, gradientEndColor.b * tint.b,
            base.a};
  if (shadow) {
    Color dark{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * base.a};
    float dx = shadowOffset.x * kx * c.canvasScale, dy = shadowOffset.y * ky * c.canvasScale;
    // All shadows go down in a pass of their own first, so that no glyph's shadow lands on its
    // neighbour's face.
    for (const GlyphQuad& q : layout_.quads) {
      float y1 = top - q.y * ky + dy, y0 = y1 - q.height * ky;
      float x0 = left + q.x * kx + dx, x1 = x0 + q.width * kx;
      AddQuad(c, atlas, x0, y0, x1, y1, q.u0, q.v0, q.u1, q.v1, dark, dark);
    }
  }
  for (const GlyphQuad& q : layout_.quads) {
    const TextSpan& span = spans_[static_cast<size_t>(q.span)];
    float y1 = top - q.y * ky, y0 = y1 - q.height * ky;
    float x0 = left + q.x * kx, x1 = x0 + q.width * kx;
    Color topColor = base, bottomColor = base;
    // A span with its own colour stays out of the gradient but still follows the tint and the
    // fade.
    if (span.ownColor) {
      topColor = bottomColor = {span.color.r * tint.r, span.color.g * tint.g, span.color.b * tint.b,
                                span.color.a * base.a};
    } else if (gradient && blockHeight > 0) {
      // Measured over the whole block, not per line: in a block 40 high, a glyph from 10 to 30
      // below the top blends from 0.25 to 0.75.
      topColor = Color::Lerp(base, end, (top - y1) / blockHeight);
      bottomColor = Color::Lerp(base, end, (top - y0) / blockHeight);
    }
    AddQuad(c, atlas, x0, y0, x1, y1, q.u0, q.v0, q.u1, q.v1, bottomColor, topColor);
  }
}
