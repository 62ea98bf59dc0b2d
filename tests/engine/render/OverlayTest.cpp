// The 2D overlay is drawn over the cameras, batch by batch, clipped and blended.

#include "GpuFixture.h"
#include "engine/render/Overlay.h"

namespace {
void Square(Overlay& o, float x0, float y0, float x1, float y1, Color c) {
  OverlayVertex v[4] = {
      {{x0, y0}, {0, 0}, c}, {{x1, y0}, {1, 0}, c}, {{x1, y1}, {1, 1}, c}, {{x0, y1}, {0, 1}, c}};
  o.Quad(v);
}
}  // namespace

TEST_F(GpuTest, OverlayBatchesDrawInOrderWithClipAndBlend) {
  Open(40, 40);
  if (!window) return;
  PixelCamera(40, 40, {0, 0, 1, 1});
  Overlay& o = Overlay::Main();
  o.Batch(nullptr, true, {0, 0, 20, 40});
  Square(o, 0, 0, 40, 40, {1, 0, 0, 1});  // red, clipped to the left half
  auto checker = std::make_shared<Texture>(Image::Filled(1, 1, 0, 255, 0), "green");
  o.Batch(checker.get(), false, {});
  Square(o, 0, 30, 40, 40, {1, 1, 1, 0.5f});  // half-transparent green band at the top
  Image frame = Draw();
  EXPECT_TRUE(PixelIs(frame, 5, 5, 255, 0, 0));
  EXPECT_TRUE(PixelIs(frame, 35, 5, 0, 0, 255));
  EXPECT_TRUE(PixelIs(frame, 5, 35, 128, 128, 0, 3));
  EXPECT_TRUE(PixelIs(frame, 35, 35, 0, 128, 128, 3));
  EXPECT_EQ(window->renderer().drawCalls(), 2);
}

TEST_F(GpuTest, OverlayPicturesDoNotBleedInFromTheFarEdge) {
  Open(40, 10);
  if (!window) return;
  PixelCamera(40, 10, Color::black());
  Image redGreen = Image::Filled(2, 1, 255, 0, 0);
  redGreen.Pixel(1, 0)[0] = 0;
  redGreen.Pixel(1, 0)[1] = 255;
  auto texture = std::make_shared<Texture>(redGreen, "redGreen");
  Overlay& o = Overlay::Main();
  o.Batch(texture.get(), false, {});
  Color white = Color::white();
  // The left texel only, stretched over the width: its left edge must stay red.
  OverlayVertex v[4] = {{{0, 0}, {0, 0}, white},
                        {{40, 0}, {0.5f, 0}, white},
                        {{40, 10}, {0.5f, 1}, white},
                        {{0, 10}, {0, 1}, white}};
  o.Quad(v);
  EXPECT_TRUE(PixelIs(Draw(), 0, 5, 255, 0, 0, 3));
}

// The text atlas's kind of picture: only its alpha reaches the GPU, and it draws as the tint
// laid on with that alpha.
TEST_F(GpuTest, AnAlphaOnlyPictureDrawsAsItsTintWithItsAlpha) {
  Open(30, 10);
  if (!window) return;
  PixelCamera(30, 10, {0, 0, 1, 1});
  auto texture = Texture::Coverage(3, 1, "coverage");
  texture->EditCoverage() = {255, 128, 0};
  texture->filterLinear = false;
  Overlay& o = Overlay::Main();
  o.Batch(texture.get(), false, {});
  Square(o, 0, 0, 30, 10, {0, 1, 0, 1});
  Image frame = Draw();
  EXPECT_TRUE(PixelIs(frame, 5, 5, 0, 255, 0));
  EXPECT_TRUE(PixelIs(frame, 15, 5, 0, 128, 127, 3));
  EXPECT_TRUE(PixelIs(frame, 25, 5, 0, 0, 255));
}

// A picture of a known size is decoded when first drawn, once, and not before; its pixels are
// let go once uploaded and decoded again only for a reader that wants them.
TEST_F(GpuTest, APictureDecodedLaterIsDecodedWhenFirstDrawn) {
  Open(10, 10);
  if (!window) return;
  PixelCamera(10, 10, Color::black());
  int decodes = 0;
  auto texture = std::make_shared<Texture>(
      2, 1,
      [&decodes] {
        ++decodes;
        return Image::Filled(2, 1, 255, 0, 0);
      },
      "later");
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 1);
  EXPECT_FALSE(texture->decoded());
  Overlay& o = Overlay::Main();
  o.Batch(texture.get(), false, {});
  Square(o, 0, 0, 10, 10, Color::white());
  Image frame = Draw();
  EXPECT_EQ(decodes, 1);
  EXPECT_TRUE(PixelIs(frame, 5, 5, 255, 0, 0, 3));
  EXPECT_FALSE(texture->decoded()) << "the pixels are let go once the GPU has them";
  o.Batch(texture.get(), false, {});
  Square(o, 0, 0, 10, 10, Color::white());
  frame = Draw();
  EXPECT_EQ(decodes, 1) << "drawn from the GPU's copy";
  EXPECT_TRUE(PixelIs(frame, 5, 5, 255, 0, 0, 3));
  // Whoever reads the pixels again gets them decoded anew.
  EXPECT_EQ(texture->image().width, 2);
  EXPECT_EQ(decodes, 2);
}
