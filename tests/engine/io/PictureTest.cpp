/*
 * Checks JPEG and PNG coding on small generated images. Round trips encode a gradient and compare
 * the decoded pixels, within a tolerance for lossy JPEG and exactly for PNG. Refusal tests pass
 * cut, altered, foreign or over-limit bytes and require a false result with the caller's output
 * left as it was. Images hold four bytes a pixel, bottom row first, and the gradient's red and
 * blue ends reveal a flipped picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/Jpeg.h"
#include "engine/io/PictureCodec.h"
#include "engine/io/Png.h"

namespace {
// Red at the bottom fading to blue at the top, green across.
Image Gradient(int w, int h) {
  Image image = Image::Filled(w, h, 0, 0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.Pixel(x, y);
      // Dividing by h - 1 lets the last row reach the full value: with h = 4, blue runs 0, 85,
      // 170, 255. A width or height of 1 would divide by zero, so both must be at least 2.
      p[0] = static_cast<uint8_t>(255 - 255 * y / (h - 1));
      p[1] = static_cast<uint8_t>(255 * x / (w - 1));
      p[2] = static_cast<uint8_t>(255 * y / (h - 1));
    }
  return image;
}

// Gives the mean difference per colour byte. The loop follows a's size, so b must be as large, and
// an empty image would give 0/0.
double MeanError(const Image& a, const Image& b) {
  long long sum = 0, n = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) {
    // Every fourth byte is alpha. JPEG does not store it, and counting equal alpha bytes would
    // make the error look smaller.
    if (i % 4 == 3) continue;
    sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    ++n;
  }
  return double(sum) / n;
}

std::vector<uint8_t> EncodeJpeg(const Image& image) {
  std::vector<uint8_t> bytes;
  std::string error;
  // ASSERT_TRUE cannot be used here, since it returns without a value and this function returns
  // one.
  EXPECT_TRUE(Jpeg::Encode(image, 75, bytes, error)) << error;
  return bytes;
}

// What a refused decode must leave behind: the caller's image exactly as it was.
const Image kUntouched = Image::Filled(1, 1, 1, 2, 3);
}  // namespace

TEST(Jpeg, LivePictureFrameRoundTrips) {
  Image frame = Gradient(60, 80);
  std::vector<uint8_t> bytes = EncodeJpeg(frame);
  // The raw pixels take 60 * 80 * 4 = 19,200 bytes.
  EXPECT_LT(bytes.size(), 4000u);
  Image decoded;
  std::string error;
  // The size limits equal the picture's own size, so a picture exactly at the limit must be
  // accepted.
  ASSERT_TRUE(Jpeg::Decode(bytes, PictureLimits{16 << 10, 60, 80}, decoded, error)) << error;
  ASSERT_EQ(decoded.width, 60);
  ASSERT_EQ(decoded.height, 80);
  EXPECT_LT(MeanError(frame, decoded), 4.0);
  EXPECT_GT(decoded.Pixel(30, 0)[0], 220);   // red stays at the bottom
  EXPECT_GT(decoded.Pixel(30, 79)[2], 220);  // blue stays on top
  EXPECT_EQ(decoded.Pixel(30, 40)[3], 255);
}

TEST(Jpeg, TruncatedDamagedOrOversizedPicturesAreRefused) {
  const std::vector<uint8_t> good = EncodeJpeg(Gradient(60, 80));
  const std::vector<uint8_t> wide = EncodeJpeg(Gradient(200, 80));
  std::vector<uint8_t> scrambled = good;
  // Overwrites the second half except the last two bytes, where the end marker stands. Length,
  // header and ending stay right, so the decoder has to notice the bad data itself.
  for (size_t i = scrambled.size() / 2; i < scrambled.size() - 2; ++i) scrambled[i] = 0xFF;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    PictureLimits limits;
  };
  // The limits are bytes, width and height, and {} takes the defaults. Each over-limit case breaks
  // one limit and leaves the others wide enough, for example 80 rows against 79.
  const std::vector<Case> cases = {
      {"cut in half", {good.begin(), good.begin() + good.size() / 2}, {}},
      {"cut to the header", {good.begin(), good.begin() + 40}, {}},
      {"damaged data", scrambled, {}},
      {"only the signature", {0xFF, 0xD8, 0xFF}, {}},
      {"more bytes than allowed", good, {good.size() - 1, 4096, 4096}},
      {"wider than allowed", wide, {1u << 20, 128, 128}},
      {"taller than allowed", good, {1u << 20, 60, 79}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image out = kUntouched;
    std::string error;
    EXPECT_FALSE(Jpeg::Decode(c.bytes, c.limits, out, error));
    EXPECT_NE(error, "");
    EXPECT_EQ(out.width, 1);
    EXPECT_EQ(out.rgba, kUntouched.rgba);
  }
}

TEST(Png, RoundTripsExactlyAndKeepsTheBottomRowFirst) {
  Image image = Gradient(5, 4);
  // One corner pixel gets an alpha of its own, so lost alpha or a swapped row or column would show
  // in the exact comparison.
  image.Pixel(4, 3)[3] = 17;
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(Png::Encode(image, bytes, error)) << error;
  Image decoded;
  // Decoding through PictureCodec also shows that it recognises PNG from the bytes, as it is told
  // no format.
  ASSERT_TRUE(PictureCodec::Decode(bytes, {}, decoded, error)) << error;
  EXPECT_EQ(decoded.width, 5);
  EXPECT_EQ(decoded.height, 4);
  EXPECT_EQ(decoded.rgba, image.rgba);
}

// The size alone, for pictures decoded later: read from the header, with the same limits.
TEST(Png, ReadsTheSizeWithoutDecodingAndKeepsTheLimits) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(Png::Encode(Gradient(5, 4), bytes, error)) << error;
  int width = 0, height = 0;
  ASSERT_TRUE(Png::ReadSize(bytes, {}, width, height, error)) << error;
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 4);
  const std::vector<uint8_t> garbage = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0};
  EXPECT_FALSE(Png::ReadSize(garbage, {}, width, height, error));
  // The width of 5 exceeds the limit of 4, so the limits hold for the header alone.
  EXPECT_FALSE(Png::ReadSize(bytes, {1u << 20, 4, 4}, width, height, error));
  EXPECT_NE(error, "");
  EXPECT_EQ(width, 5);  // untouched by a refusal
}

TEST(Png, TruncatedOrOversizedPicturesAreRefused) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(Png::Encode(Gradient(64, 64), bytes, error));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    PictureLimits limits;
  };
  // The picture is 64 by 64, so the limit of 63 by 64 refuses it for a single column.
  const std::vector<Case> cases = {
      {"cut in half", {bytes.begin(), bytes.begin() + bytes.size() / 2}, {}},
      {"more bytes than allowed", bytes, {bytes.size() - 1, 4096, 4096}},
      {"larger than allowed", bytes, {1u << 20, 63, 64}},
      {"neither PNG nor JPEG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image out = kUntouched;
    EXPECT_FALSE(PictureCodec::Decode(c.bytes, c.limits, out, error));
    EXPECT_EQ(out.rgba, kUntouched.rgba);
  }
}
