#pragma once
// Holds the frame loop at most kFrames frames ahead of the GPU.
//
// Left alone, a software renderer takes frame after frame from an unpaced loop (llvmpipe queues
// up to 64 binned scenes) and, once full, waits for them all at once: the loop and the
// rasteriser then take turns instead of working side by side. The further ahead the loop runs,
// the later a frame is shown after the input it answers, and every queued frame holds memory.

#include <array>

struct __GLsync;

class FramesInFlight {
 public:
  static constexpr int kFrames = 2;
  // A frame that is not drawn within this time no longer holds the loop (a lost or hung GPU).
  static constexpr unsigned long long kLongestWaitNanoseconds = 1'000'000'000ull;

  FramesInFlight() = default;
  FramesInFlight(const FramesInFlight&) = delete;
  FramesInFlight& operator=(const FramesInFlight&) = delete;
  ~FramesInFlight();

  // After a frame's commands are handed over: waits until the frame kFrames back is drawn,
  // then marks where this one ends.
  void EndFrame();

 private:
  std::array<__GLsync*, kFrames> ends_{};
  int next_ = 0;
};
