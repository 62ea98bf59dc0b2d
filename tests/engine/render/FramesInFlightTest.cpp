#include <epoxy/gl.h>

#include <deque>

#include "GpuFixture.h"
#include "engine/render/FramesInFlight.h"

// Frames that cost the rasteriser far more than the loop: without a limit the loop runs ahead
// and a frame a few back is still waiting to be drawn when the next one is handed over.
TEST_F(GpuTest, TheLoopIsNeverMoreThanTwoFramesAheadOfTheRasteriser) {
  constexpr int kWidth = 480, kHeight = 800, kLayers = 60;
  Open(kWidth, kHeight);
  PixelCamera(kWidth, kHeight, Color::black());
  // Far to near, so that every layer passes the depth test and is shaded over the last.
  for (int i = 0; i < kLayers; ++i)
    Rect(-kWidth / 2.0f, -kHeight / 2.0f, kWidth / 2.0f, kHeight / 2.0f, 90.0f - i,
         Color(i / float(kLayers), 0.5f, 0.2f));
  std::deque<GLsync> ends;  // where each frame's commands end, newest last
  int checked = 0;
  for (int frame = 0; frame < 12; ++frame) {
    world->Frame(1.0f / 60);
    window->Present();
    ends.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    if (ends.size() <= FramesInFlight::kFrames + 1) continue;
    // The frame kFrames + 1 back ended before the one the device waited for.
    GLint status = GL_UNSIGNALED;
    glGetSynciv(ends.front(), GL_SYNC_STATUS, 1, nullptr, &status);
    EXPECT_EQ(status, GL_SIGNALED) << "frame " << frame - FramesInFlight::kFrames - 1;
    glDeleteSync(ends.front());
    ends.pop_front();
    ++checked;
  }
  for (GLsync end : ends) glDeleteSync(end);
  EXPECT_GT(checked, 0);
}
