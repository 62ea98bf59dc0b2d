#pragma once
// Buffers for what is uploaded anew every frame: the instances, the overlay, the particles.
//
// Writing a buffer that a frame still in flight reads makes the driver finish all its work
// first (llvmpipe does so even when the whole buffer is replaced), so each upload takes a buffer
// of its own from the set of the frame being drawn. A set is used again kSets frames later, when
// FramesInFlight has seen its frame drawn.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/render/FramesInFlight.h"

class StreamBuffers {
 public:
  static constexpr int kSets = FramesInFlight::kFrames + 1;
  // Uploads past this many in one frame write its buffers again (correct, only slower), so
  // drawing that never ends a frame cannot make buffers without end.
  static constexpr size_t kMostPerFrame = 64;

  StreamBuffers() = default;
  StreamBuffers(const StreamBuffers&) = delete;
  StreamBuffers& operator=(const StreamBuffers&) = delete;
  ~StreamBuffers();

  // Binds to target (GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER) a buffer that no frame in
  // flight reads, filled with bytes of data, and returns it.
  unsigned Upload(unsigned target, const void* data, size_t bytes);
  // After a frame is handed over: the next one uploads into the set of the oldest frame.
  void NextFrame();

 private:
  std::array<std::vector<unsigned>, kSets> sets_;
  int set_ = 0;
  size_t used_ = 0;  // buffers of the current set taken this frame
};
