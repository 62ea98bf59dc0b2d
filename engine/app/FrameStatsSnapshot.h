#pragma once
// The engine's frame statistics written into a snapshot section ("stats"). Times are in
// microseconds; p50 and p99 are over the last FrameStats::kWindow frames, max over all of them.
//
//   frames                   frames run so far
//   frameMicroseconds        {p50, p99, max} of the whole frame
//   shownFramesPerSecond     frames per second of wall time over the recent frames, pacing
//                            included (1e6 / frameMicroseconds.p50 is the rate the work allows)
//   phaseMicroseconds        {physics, updates, animation, ui, renderSubmit, gpuWait}, each
//                            {p50, p99, max}; what the frame spends outside them (timed
//                            destroys, the scene load's finish) counts in the frame alone
//   drawCalls, triangles     what the last drawn frame drew (0 headless)
//   allocationsLastFrame     heap allocations of the frame loop's thread in the last frame,
//   allocationsMostInAFrame  the most in any one frame, and in all frames together
//   allocationsTotal         (-1, -1 and 0 where the program does not count them)
//   launchMilliseconds       {firstFrame, playable} from the program's start; -1 before it
//
// The game adds its own keys beside these (see WriteStatsSection).

#include <nlohmann/json.hpp>

void WriteFrameStats(nlohmann::json& section);
