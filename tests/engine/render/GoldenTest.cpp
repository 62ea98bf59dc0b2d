// The demo track drawn small, compared with a stored picture. Set ZORVANE_UPDATE_GOLDEN=1 to
// store a new one after a deliberate change to how things look (and look at it first).

#include <epoxy/gl.h>
#include <png.h>

#include <cstdlib>

#include "GpuFixture.h"
#include "engine/core/Random.h"
#include "engine/render/GlDevice.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderDemo.h"

namespace {
const std::string kGolden = std::string(ZORVANE_RENDER_TEST_DIR) + "/golden/track-120x200.png";
}

TEST_F(GpuTest, DemoTrackMatchesTheStoredPicture) {
  Open(120, 200);
  if (!window) return;
  Random::InitState(11);
  RenderDemo::Build(*world);
  Image frame;
  for (int i = 0; i < 30; ++i) frame = Draw();

  std::string error;
  if (std::getenv("ZORVANE_UPDATE_GOLDEN")) {
    ASSERT_TRUE(PngFile::Write(kGolden, frame, error)) << error;
    GTEST_SKIP() << "stored " << kGolden;
  }
  Image golden;
  ASSERT_TRUE(PngFile::Read(kGolden, golden, error))
      << error << " (run with ZORVANE_UPDATE_GOLDEN=1 to make it)";
  ASSERT_EQ(golden.width, frame.width);
  ASSERT_EQ(golden.height, frame.height);
  // Drivers may round differently; a real change moves many pixels by a lot.
  long long total = 0;
  int farOff = 0;
  for (size_t i = 0; i < frame.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c) {
      int d = std::abs(frame.rgba[i + c] - golden.rgba[i + c]);
      total += d;
      if (d > 24) {
        ++farOff;
        break;
      }
    }
  double mean = static_cast<double>(total) / (frame.width * frame.height * 3);
  EXPECT_LT(mean, 1.5);
  EXPECT_LT(farOff, frame.width * frame.height / 100);
  if (HasFailure()) {
    PngFile::Write(::testing::TempDir() + "track-actual.png", frame, error);
    ADD_FAILURE() << "see " << ::testing::TempDir() << "track-actual.png";
  }
}

TEST_F(GpuTest, ScreenshotWritesThePngOfTheLastFrameTopRowFirst) {
  Open(40, 30);
  if (!window) return;
  PixelCamera(40, 30, {0, 0, 1, 1});
  Rect(-20, -15, 0, 0, 10, {1, 0, 0, 1});  // lower-left quarter
  Draw();
  std::string path = ::testing::TempDir() + "zorvane-shot.png", error;
  ASSERT_TRUE(window->Screenshot(path, error)) << error;
  Image read;
  ASSERT_TRUE(PngFile::Read(path, read, error)) << error;
  ASSERT_EQ(read.width, 40);
  ASSERT_EQ(read.height, 30);
  EXPECT_TRUE(PixelIs(read, 2, 2, 255, 0, 0));
  EXPECT_TRUE(PixelIs(read, 2, 27, 0, 0, 255));
  // In the file itself the first row is the top of the picture.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str()));
  png.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rows(PNG_IMAGE_SIZE(png));
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, rows.data(), 0, nullptr));
  EXPECT_EQ(rows[0], 0);
  EXPECT_EQ(rows[2], 255);
  std::remove(path.c_str());
}

TEST_F(GpuTest, TheWindowShowsTheFrameItselfAndAScreenshotDrawsTheSamePicture) {
  Open(120, 200);
  if (!window) return;
  ASSERT_TRUE(window->renderer().device()->direct()) << "no anti-aliasing: frames go straight";
  Random::InitState(11);
  RenderDemo::Build(*world);
  for (int i = 0; i < 10; ++i) Draw();
  world->Frame(1.0f / 60);
  // What the window's own framebuffer holds before it is shown.
  Image shown = Image::Filled(120, 200, 0, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 120, 200, GL_RGBA, GL_UNSIGNED_BYTE, shown.rgba.data());
  for (size_t i = 3; i < shown.rgba.size(); i += 4) shown.rgba[i] = 255;
  window->Present();
  Image read;
  ASSERT_TRUE(window->ReadFrame(read));
  ASSERT_EQ(read.rgba.size(), shown.rgba.size());
  EXPECT_TRUE(read.rgba == shown.rgba);
  // Not an empty picture on both sides: the demo's sky and track differ in colour.
  EXPECT_FALSE(Near(shown.Pixel(60, 190), shown.Pixel(60, 10)[0], shown.Pixel(60, 10)[1],
                    shown.Pixel(60, 10)[2], 8));
}
