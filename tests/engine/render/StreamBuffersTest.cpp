#include <epoxy/gl.h>

#include <set>

#include "GpuFixture.h"
#include "engine/render/StreamBuffers.h"

// What a frame uploads goes into buffers no frame still in flight reads: every upload of a
// frame has a buffer of its own, and a frame's buffers come back only kSets frames later.
TEST_F(GpuTest, EachUploadOfAFrameTakesABufferNoFrameInFlightReads) {
  Open(16, 16);
  StreamBuffers stream;
  const float data[4] = {1, 2, 3, 4};
  std::vector<std::set<unsigned>> frames;
  for (int frame = 0; frame < StreamBuffers::kSets + 1; ++frame) {
    std::set<unsigned>& taken = frames.emplace_back();
    for (int upload = 0; upload < 3; ++upload)
      taken.insert(stream.Upload(GL_ARRAY_BUFFER, data, sizeof data));
    EXPECT_EQ(taken.size(), 3u) << "frame " << frame;
    stream.NextFrame();
  }
  for (int frame = 1; frame < StreamBuffers::kSets; ++frame)
    for (unsigned buffer : frames[frame])
      EXPECT_FALSE(frames[0].count(buffer)) << "frame " << frame << " took frame 0's buffer";
  EXPECT_EQ(frames[StreamBuffers::kSets], frames[0]) << "a drawn frame's buffers are used again";
}

TEST_F(GpuTest, AFrameThatNeverEndsWritesItsOwnBuffersAgainPastTheMost) {
  Open(16, 16);
  StreamBuffers stream;
  const float data[4] = {};
  std::set<unsigned> taken;
  for (size_t i = 0; i < 3 * StreamBuffers::kMostPerFrame; ++i)
    taken.insert(stream.Upload(GL_ARRAY_BUFFER, data, sizeof data));
  EXPECT_EQ(taken.size(), StreamBuffers::kMostPerFrame);
}
