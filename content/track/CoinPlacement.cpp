#include "content/track/CoinPlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/pickups/PickupObjects.h"
#include "content/track/BarrierShapes.h"
#include "content/track/BuildHelpers.h"

namespace {
using Kind = BarrierDesign::Kind;

// Coins keep this far from the segment's near end, and further from its far end: a train of the
// next segment that drives toward the runner reaches back that far in its lane.
constexpr float kNearMargin = 3;
constexpr float kFarMargin = 10;
constexpr float kClear = 2;  // between a coin row and a barrier in its lane
constexpr float kRowSpacing = 3;
constexpr int kMaxRow = 8;
// A moving train comes this far toward the runner before they meet.
constexpr float kMovingReach = 45;
// Over a jump: seven coins rising from running height to the top of a jump and down again.
constexpr int kArcCount = 7;
constexpr float kArcSpacing = 2.5f;
constexpr float kArcRise = 3;
constexpr float kRoofTop = 4.6f;  // a train's roof (its shape's top)

struct Span {
  float a, b;
};

struct Lanes {
  std::vector<Span> taken[3];
  void Take(int lane, float a, float b) { taken[lane + 1].push_back({a, b}); }
  bool Free(int lane, float a, float b) const {
    for (const Span& s : taken[lane + 1])
      if (s.a < b && s.b > a) return false;
    return true;
  }
};

Span BarrierSpan(const BarrierDesign& b) {
  float from = b.z - kClear;
  if (b.speedMove != 0) from = b.z - kMovingReach;
  return {from, b.z + TotalLength(b) + kClear};
}

// What blocks each lane on the ground: every barrier and stand-in but the one skipped.
Lanes Blocked(const SegmentDesign& d, const BarrierDesign* skip) {
  Lanes lanes;
  for (const std::vector<BarrierDesign>* list : {&d.barriers, &d.insteads})
    for (const BarrierDesign& b : *list) {
      if (&b == skip) continue;
      Span s = BarrierSpan(b);
      lanes.Take(b.lane, s.a, s.b);
    }
  return lanes;
}

bool Inside(const SegmentDesign& d, float a, float b) {
  return a >= kNearMargin && b <= d.length - kFarMargin;
}

PickupDesign Row(int lane, float z, float y, int count, float spacing, float arc = 0) {
  PickupDesign p;
  p.lane = lane;
  p.z = z;
  p.y = y;
  p.count = count;
  p.spacing = spacing;
  p.arc = arc;
  return p;
}

void Add(SegmentDesign& d, Lanes& rows, const PickupDesign& p) {
  d.pickups.push_back(p);
  rows.Take(p.lane, p.z - kClear, p.At(p.count - 1).z + kClear);
}

// Where the ground is free in every lane, rows included.
bool GroundFree(const SegmentDesign& d, const Lanes& rows, int lane, float a, float b,
                const BarrierDesign* skip = nullptr) {
  return Inside(d, a, b) && Blocked(d, skip).Free(lane, a, b) && rows.Free(lane, a, b);
}

void ArcsAndRolls(SegmentDesign& d, Lanes& rows) {
  for (const BarrierDesign& b : d.barriers) {
    float centre = b.z + TotalLength(b) * 0.5f;
    if (b.kind == Kind::Hurdle || b.kind == Kind::Slow) {
      float half = kArcSpacing * (kArcCount - 1) * 0.5f;
      if (GroundFree(d, rows, b.lane, centre - half - 1, centre + half + 1, &b))
        Add(d, rows, Row(b.lane, centre - half, 1, kArcCount, kArcSpacing, kArcRise));
    } else if (b.kind == Kind::Bar) {
      // Low under the board: taken rolling through.
      if (GroundFree(d, rows, b.lane, centre - 3.5f, centre + 3.5f, &b))
        Add(d, rows, Row(b.lane, centre - 2.5f, 0.5f, 3, 2.5f));
    }
  }
}

void Roofs(SegmentDesign& d, Lanes& rows) {
  for (const BarrierDesign& b : d.barriers) {
    if (b.kind != Kind::Train || !b.ramp || b.speedMove != 0) continue;
    float from = b.z + kRampLength + 3, to = b.z + TotalLength(b) - 3;
    int count = std::min(10, static_cast<int>((to - from) / kRowSpacing) + 1);
    if (count < 2) continue;
    d.pickups.push_back(Row(b.lane, from, kRoofTop + 1, count, kRowSpacing));
  }
}

// The longest free stretch of a lane, or a zero-length span.
Span FreeStretch(const SegmentDesign& d, const Lanes& rows, int lane) {
  Lanes blocked = Blocked(d, nullptr);
  std::vector<Span> taken = blocked.taken[lane + 1];
  taken.insert(taken.end(), rows.taken[lane + 1].begin(), rows.taken[lane + 1].end());
  std::sort(taken.begin(), taken.end(), [](Span x, Span y) { return x.a < y.a; });
  Span best{0, 0};
  float at = kNearMargin;
  auto consider = [&](float end) {
    if (end - at > best.b - best.a) best = {at, end};
  };
  for (const Span& s : taken) {
    consider(std::min(s.a, d.length - kFarMargin));
    at = std::max(at, s.b);
  }
  consider(d.length - kFarMargin);
  return best;
}

void LaneRow(SegmentDesign& d, Lanes& rows) {
  Dice dice{d.seed};
  int first = dice.Pick(3) - 1;
  int bestLane = 0;
  Span best{0, 0};
  for (int k = 0; k < 3; ++k) {
    int lane = (first + 1 + k) % 3 - 1;
    Span s = FreeStretch(d, rows, lane);
    if (s.b - s.a > best.b - best.a + 0.5f) best = s, bestLane = lane;
  }
  float length = best.b - best.a - 2;
  if (length < kRowSpacing * 3) return;
  int count = std::min(kMaxRow, static_cast<int>(length / kRowSpacing) + 1);
  float span = kRowSpacing * static_cast<float>(count - 1);
  Add(d, rows, Row(bestLane, (best.a + best.b - span) * 0.5f, 1, count, kRowSpacing));
}

Lanes RowsOf(const SegmentDesign& d) {
  Lanes rows;
  for (const PickupDesign& p : d.pickups)
    rows.Take(p.lane, p.z - kClear, p.At(p.count - 1).z + kClear);
  return rows;
}
}  // namespace

void PlaceCoins(SegmentDesign& d) {
  Lanes rows;
  ArcsAndRolls(d, rows);
  Roofs(d, rows);
  LaneRow(d, rows);
}

bool PlacePowerUp(SegmentDesign& d, TypeItems kind, int percentShow) {
  Lanes rows = RowsOf(d);
  Dice dice{d.seed ^ 0x9e3779b9u};
  int first = dice.Pick(3) - 1;
  for (int k = 0; k < 3; ++k) {
    int lane = (first + 1 + k) % 3 - 1;
    Span s = FreeStretch(d, rows, lane);
    if (s.b - s.a < 10) continue;
    float z = (s.a + s.b) * 0.5f;
    PickupDesign p = Row(lane, z, PickupObjects::GroundHeight(kind), 1, kRowSpacing);
    p.kind = kind;
    p.percentShow = percentShow;
    if (percentShow < 100) {
      p.other = static_cast<int>(d.pickupInsteads.size());
      d.pickupInsteads.push_back(Row(lane, z - kRowSpacing, 1, 3, kRowSpacing));
    }
    d.pickups.push_back(p);
    return true;
  }
  return false;
}
