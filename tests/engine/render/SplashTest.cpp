// The window shows the game's splash the moment it opens, before any frame is drawn: the
// background colour with the picture in the middle, so a slow first scene is no black window.

#include <epoxy/gl.h>

#include "GpuFixture.h"

TEST_F(GpuTest, TheSplashIsShownBeforeTheFirstFrame) {
  WindowOptions options;
  options.width = 120;
  options.height = 200;
  options.hidden = true;
  options.paced = false;
  options.look.splash = {0.2f, 0.4f, 1.0f, 1};
  options.look.icon = Image::Filled(8, 8, 255, 200, 0);
  std::string error;
  window = SdlWindow::Open(*world, options, error);
  if (!window) GTEST_SKIP() << "no GL context here: " << error;
  // Off screen the window is a buffer that keeps what was last shown.
  Image shown = Image::Filled(120, 200, 0, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 120, 200, GL_RGBA, GL_UNSIGNED_BYTE, shown.rgba.data());
  EXPECT_TRUE(PixelIs(shown, 60, 100, 255, 200, 0)) << "the picture in the middle";
  EXPECT_TRUE(PixelIs(shown, 5, 5, 51, 102, 255)) << "the background around it";
  EXPECT_TRUE(PixelIs(shown, 60, 180, 51, 102, 255));
}
