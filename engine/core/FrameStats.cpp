/*
 * Records frame timings in static rings of kWindow slots, without a lock. A frame runs from
 * BeginFrame through its AddPhase calls to EndFrame, which copies the times gathered in spent_
 * into the rings and moves frames_ on. Readers work out their figures from the filled slots.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>

#include "engine/core/HeapCount.h"

namespace {
constexpr const char* kPhaseNames[] = {"physics", "updates",      "animation",
                                       "ui",      "renderSubmit", "gpuWait"};
// Adding a phase without a name stops the build here.
static_assert(std::size(kPhaseNames) == static_cast<size_t>(FramePhase::Count));

// Taken while the program's statics are made, before main.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

float Microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<float, std::micro>(d).count();
}
}  // namespace

const char* FramePhaseName(FramePhase phase) {
  return kPhaseNames[static_cast<int>(phase)];
}

void FrameStats::BeginFrame() {
  spent_.fill(0);
  allocationsAtStart_ = HeapCount::OnThisThread();
  auto now = std::chrono::steady_clock::now();
  // The first frame has no earlier start to measure from, so ten frames give nine intervals. Once
  // the ring is full, the oldest slot is overwritten.
  if (frames_ > 0) intervals_[intervalCount_++ % kWindow] = Microseconds(now - frameStart_);
  frameStart_ = now;
}

float FrameStats::ShownPerSecond() {
  const int count = static_cast<int>(std::min<long long>(intervalCount_, kWindow));
  float total = 0;
  for (int i = 0; i < count; ++i) total += intervals_[i];
  // Intervals of 10000 and 30000 microseconds give 2 * 1e6 / 40000 = 50 frames per second.
  return total > 0 ? static_cast<float>(count) * 1e6f / total : 0.0f;
}

void FrameStats::EndFrame() {
  // The last series is measured from the frame's start, not summed from the phases, so time
  // outside them counts too.
  spent_[kSeries - 1] = Microseconds(std::chrono::steady_clock::now() - frameStart_);
  const int slot = static_cast<int>(frames_ % kWindow);
  for (int s = 0; s < kSeries; ++s) {
    samples_[s][slot] = spent_[s];
    most_[s] = std::max(most_[s], spent_[s]);
  }
  ++frames_;
  if (frames_ == 1) MarkLaunch(LaunchMark::FirstFrame);
  long long now = HeapCount::OnThisThread();
  // A negative count means nothing is being counted, and the allocation figures stay as they were.
  if (now < 0) return;
  allocationsLast_ = now - allocationsAtStart_;
  allocationsMost_ = std::max(allocationsMost_, allocationsLast_);
  allocationsTotal_ += allocationsLast_;
}

void FrameStats::AddPhase(FramePhase phase, std::chrono::steady_clock::duration spent) {
  // Added, not assigned, so a phase timed twice in a frame gets the sum.
  spent_[static_cast<int>(phase)] += Microseconds(spent);
}

void FrameStats::SetDrawn(int drawCalls, long long triangles) {
  drawCalls_ = drawCalls;
  triangles_ = triangles;
}

void FrameStats::MarkLaunch(LaunchMark mark) {
  float& at = launch_[static_cast<int>(mark)];
  // A negative value marks a moment not yet reached, which is why Reset fills in -1.
  if (at < 0) at = Microseconds(std::chrono::steady_clock::now() - programStart) / 1000;
}

void FrameStats::Reset() {
  launch_.fill(-1);
  for (auto& series : samples_) series.fill(0);
  spent_.fill(0);
  most_.fill(0);
  intervals_.fill(0);
  intervalCount_ = 0;
  frames_ = 0;
  allocationsAtStart_ = 0;
  allocationsLast_ = allocationsMost_ = -1;
  allocationsTotal_ = 0;
  drawCalls_ = 0;
  triangles_ = 0;
}

FrameTimes FrameStats::Times(int series) {
  const int count = static_cast<int>(std::min<long long>(frames_, kWindow));
  if (count == 0) return {};
  // Sorted in a copy on the stack; readers are the snapshot and the overlay, a few times a second.
  std::array<float, kWindow> sorted;
  std::copy_n(samples_[series].begin(), count, sorted.begin());
  auto at = [&](float share) {
    // The index is cut down to a whole number: with five samples p50 takes index 2 and p99 index 3
    // (from 3.96).
    int index = static_cast<int>(share * static_cast<float>(count - 1));
    std::nth_element(sorted.begin(), sorted.begin() + index, sorted.begin() + count);
    return sorted[index];
  };
  FrameTimes t;
  t.p50 = at(0.5f);
  t.p99 = at(0.99f);
  // The maximum covers all frames since the last Reset, so it can exceed every sample in the
  // window.
  t.max = most_[series];
  return t;
}
