#pragma once
// The size of every barrier kind, shared by the builder and the fairness walk so that what the
// walk checks is what the runner meets.

#include "content/track/TrackContent.h"

struct BarrierShape {
  float width = 3.2f;
  float bottom = 0, top = 1;
  float length = 1;  // along z, for kinds without a length of their own
};

constexpr float kLaneSpacing = 5;
constexpr float kRampLength = 10;
constexpr float kTunnelHeight = 9;
constexpr float kFootbridgeHeight = 12;

const BarrierShape& ShapeOf(BarrierDesign::Kind kind);
// Extent along z of the barrier's body (without a ramp).
float BodyLength(const BarrierDesign& barrier);
// Extent along z of the whole barrier, ramp included; its controller's lengthBarrier.
float TotalLength(const BarrierDesign& barrier);
