#pragma once
// The game's own frame statistics: how long each phase of the recent frames took, what the last
// frame drew and how many heap allocations the frame loop's thread made. Kept in fixed storage,
// so measuring costs no allocation; percentiles are worked out only when someone reads them.

#include <array>
#include <chrono>
#include <cstdint>

enum class FramePhase { Physics, Updates, Animation, Ui, RenderSubmit, GpuWait, Count };

// The phase's name as the snapshot and the overlay write it.
const char* FramePhaseName(FramePhase phase);

// Moments of the launch, in milliseconds from the program's start: the first frame drawn (or run,
// headless) and the first moment the player can play (the menu or a run is up).
enum class LaunchMark { FirstFrame, Playable, Count };

struct FrameTimes {
  float p50 = 0, p99 = 0, max = 0;  // microseconds
};

class FrameStats {
 public:
  // The frames the percentiles are taken over (the most recent ones).
  static constexpr int kWindow = 1024;
  static constexpr int kSeries = static_cast<int>(FramePhase::Count) + 1;  // the phases, the frame

  static void BeginFrame();
  // Closes the frame begun last: its time and its allocations join the record.
  static void EndFrame();
  static void AddPhase(FramePhase phase, std::chrono::steady_clock::duration spent);
  static void SetDrawn(int drawCalls, long long triangles);
  static void Reset();
  // Records the moment the first time it is reached; later calls change nothing.
  static void MarkLaunch(LaunchMark mark);
  // -1 before the moment.
  static float LaunchMilliseconds(LaunchMark mark) { return launch_[static_cast<int>(mark)]; }

  static FrameTimes Phase(FramePhase phase) { return Times(static_cast<int>(phase)); }
  static FrameTimes Frame() { return Times(kSeries - 1); }
  // Frames shown per second of wall time over the recent frames: from one frame's start to the
  // next, so the pacing sleep counts. 1 / Frame().p50 is what the work alone would allow.
  static float ShownPerSecond();
  static long long frames() { return frames_; }
  static int drawCalls() { return drawCalls_; }
  static long long triangles() { return triangles_; }
  // Allocations of the last finished frame and the most in any frame so far; -1 when the
  // program does not count its allocations.
  static long long allocationsLastFrame() { return allocationsLast_; }
  static long long allocationsMost() { return allocationsMost_; }
  static long long allocationsTotal() { return allocationsTotal_; }

 private:
  static FrameTimes Times(int series);

  static inline std::array<std::array<float, kWindow>, kSeries> samples_{};
  static inline std::array<float, kSeries> spent_{};  // this frame so far, microseconds
  static inline std::array<float, kSeries> most_{};
  static inline std::chrono::steady_clock::time_point frameStart_{};
  static inline std::array<float, kWindow> intervals_{};  // start to start, microseconds
  static inline long long intervalCount_ = 0;
  static inline long long frames_ = 0;
  static inline long long allocationsAtStart_ = 0;
  static inline long long allocationsLast_ = -1, allocationsMost_ = -1, allocationsTotal_ = 0;
  static inline std::array<float, static_cast<int>(LaunchMark::Count)> launch_{-1, -1};
  static inline int drawCalls_ = 0;
  static inline long long triangles_ = 0;
};

// Adds the time from its making to its end to the phase.
class PhaseTimer {
 public:
  explicit PhaseTimer(FramePhase phase) : phase_(phase), start_(std::chrono::steady_clock::now()) {}
  ~PhaseTimer() { FrameStats::AddPhase(phase_, std::chrono::steady_clock::now() - start_); }
  PhaseTimer(const PhaseTimer&) = delete;
  PhaseTimer& operator=(const PhaseTimer&) = delete;

 private:
  FramePhase phase_;
  std::chrono::steady_clock::time_point start_;
};
