/*
 * Copies the current FrameStats values into a JSON section given by the caller; keys it does not
 * write stay as they are, so other code can add its own to the same section.
 */
#include "engine/app/FrameStatsSnapshot.h"

#include "engine/core/FrameStats.h"

namespace {
nlohmann::json Written(const FrameTimes& t) {
  return {{"p50", t.p50}, {"p99", t.p99}, {"max", t.max}};
}
}  // namespace

void WriteFrameStats(nlohmann::json& s) {
  s["frames"] = FrameStats::frames();
  s["frameMicroseconds"] = Written(FrameStats::Frame());
  s["shownFramesPerSecond"] = FrameStats::ShownPerSecond();
  nlohmann::json phases = nlohmann::json::object();
  // Visits the phases by number, which relies on FramePhase counting up from 0 to Count without
  // gaps.
  for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p)
    phases[FramePhaseName(static_cast<FramePhase>(p))] =
        Written(FrameStats::Phase(static_cast<FramePhase>(p)));
  s["phaseMicroseconds"] = std::move(phases);
  s["drawCalls"] = FrameStats::drawCalls();
  s["triangles"] = FrameStats::triangles();
  s["allocationsLastFrame"] = FrameStats::allocationsLastFrame();
  s["allocationsMostInAFrame"] = FrameStats::allocationsMost();
  s["allocationsTotal"] = FrameStats::allocationsTotal();
  s["launchMilliseconds"] = {{"firstFrame", FrameStats::LaunchMilliseconds(LaunchMark::FirstFrame)},
                             {"playable", FrameStats::LaunchMilliseconds(LaunchMark::Playable)}};
}
