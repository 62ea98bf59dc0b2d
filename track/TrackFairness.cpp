#include "track/TrackFairness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Format.h"

namespace {
constexpr float kCell = 0.5f;  // the walk's step along the track
constexpr int kLanes = 3;
// The first and last fifth of a jump are spent low; in between the feet are at least this share
// of the apex high.
constexpr float kJumpLowShare = 0.2f;
constexpr float kJumpHighFeet = 0.6f;

// One lane's cells: what blocks a runner standing, rolling, in mid-jump or on a roof there.
struct LaneCells {
  std::vector<int> stand, roll, air, roof, roofBlock, ramp;  // prefix counts, size n + 1
  std::vector<float> roofTop;                                // per cell, 0 without a roof
};

// An obstacle where the runner meets it, along the doubled sequence.
struct LaidBox {
  int lane = 0;
  float zNear = 0, zFar = 0, bottom = 0, top = 0;
};

struct Layout {
  int cells = 0;
  LaneCells lanes[kLanes];
  std::vector<float> starts;  // z where each segment of the doubled sequence begins
  std::vector<LaidBox> boxes;
};

bool Overlaps(const LaneObstacle& o, float low, float high) {
  return o.bottom < high && o.top > low;
}

// Where a barrier moving toward the runner actually meets it: it starts within rangeRunObj, after
// which it closes at the track's speed plus its own, so it arrives earlier and passes quicker.
void MeetingPlace(const LaneObstacle& o, float zNear, const RunnerReach& reach,
                  const FairWorld& world, float& meetNear, float& meetFar) {
  float length = o.zFar - o.zNear;
  float own = -o.speedMove * reach.gameSpeed * world.physicsStepsPerSecond;
  if (own <= 0 || reach.trackSpeed <= 0) {
    meetNear = zNear;
    meetFar = zNear + length;
    return;
  }
  float v = reach.trackSpeed;
  float share = v / (v + own);
  float waited = std::min(zNear, world.rangeRunObj);
  meetNear = zNear - waited + waited * share;
  meetFar = meetNear + length * share;
}

void Prefix(std::vector<int>& marks) {
  int sum = 0;
  std::vector<int> prefix(marks.size() + 1, 0);
  for (size_t i = 0; i < marks.size(); ++i) prefix[i + 1] = sum += marks[i];
  marks = std::move(prefix);
}

Layout Lay(const std::vector<const FairSegment*>& sequence, const RunnerReach& reach,
           const FairWorld& world) {
  Layout layout;
  float total = 0;
  for (int copy = 0; copy < 2; ++copy)
    for (const FairSegment* s : sequence) {
      layout.starts.push_back(total);
      total += s->length;
    }
  int n = static_cast<int>(std::ceil(total / kCell));
  layout.cells = n;
  std::vector<int> marks[kLanes][6];
  std::vector<float> roofTop[kLanes];
  for (int l = 0; l < kLanes; ++l) {
    for (auto& m : marks[l]) m.assign(n, 0);
    roofTop[l].assign(n, 0);
  }
  const float stand = reach.standHeight, roll = reach.rollHeight;
  const float airLow = reach.jumpHeight * kJumpHighFeet, airHigh = reach.jumpHeight + stand;
  auto cellsOf = [&](float a, float b, auto&& mark) {
    int from = std::max(0, static_cast<int>(std::floor(a / kCell)));
    int to = std::min(n, static_cast<int>(std::ceil(b / kCell)));
    for (int c = from; c < to; ++c) mark(c);
  };
  // Roofs first, so that what stands on them is known in the second pass.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < layout.starts.size(); ++i) {
      const FairSegment& seg = *sequence[i % sequence.size()];
      for (const LaneObstacle& o : seg.obstacles) {
        if (o.lane < -1 || o.lane > 1) continue;
        int l = o.lane + 1;
        float a, b;
        MeetingPlace(o, layout.starts[i] + o.zNear, reach, world, a, b);
        if (pass == 1) layout.boxes.push_back({o.lane, a, b, o.bottom, o.top});
        if (pass == 0) {
          if (o.roof)
            cellsOf(a, b, [&](int c) {
              marks[l][3][c] = 1;
              roofTop[l][c] = std::max(roofTop[l][c], o.top);
            });
          continue;
        }
        cellsOf(a, b, [&](int c) {
          if (o.ramp) {
            marks[l][5][c] = 1;
          } else {
            if (Overlaps(o, 0, stand)) marks[l][0][c] = 1;
            if (Overlaps(o, 0, roll)) marks[l][1][c] = 1;
          }
          if (Overlaps(o, airLow, airHigh)) marks[l][2][c] = 1;
          if (!o.roof && roofTop[l][c] > 0 && Overlaps(o, roofTop[l][c], roofTop[l][c] + stand))
            marks[l][4][c] = 1;
        });
      }
    }
  for (int l = 0; l < kLanes; ++l) {
    LaneCells& lane = layout.lanes[l];
    std::vector<int>* fields[6] = {&lane.stand, &lane.roll,      &lane.air,
                                   &lane.roof,  &lane.roofBlock, &lane.ramp};
    for (int k = 0; k < 6; ++k) {
      *fields[k] = std::move(marks[l][k]);
      Prefix(*fields[k]);
    }
    lane.roofTop = std::move(roofTop[l]);
  }
  return layout;
}

class Walk {
 public:
  Walk(const Layout& layout, const RunnerReach& reach) : layout_(layout), n_(layout.cells) {
    auto cells = [](float seconds, float speed) {
      return std::max(1, static_cast<int>(std::ceil(seconds * speed / kCell)));
    };
    change_ = cells(reach.laneChangeTime, reach.trackSpeed);
    jump_ = std::max(3, static_cast<int>(std::floor(reach.jumpTime * reach.trackSpeed / kCell)));
    jumpLowCells_ = std::max(1, static_cast<int>(std::round(jump_ * kJumpLowShare)));
    roll_ = std::max(1, static_cast<int>(std::floor(reach.rollTime * reach.trackSpeed / kCell)));
    drop_ = cells(reach.dropTime, reach.trackSpeed);
  }

  // The furthest cell reached from the lane given; n when the walk gets through. A whole walk
  // goes on to the end after getting through, keeping what every cell is reached in for Reaches.
  int From(int startLane, bool whole) {
    state_.assign(n_ + 1, 0);
    furthest_ = 0;
    record_ = whole;
    if (whole && reached_.empty()) {
      reached_.assign(n_ + 1, 0);
      for (int l = 0; l < kLanes; ++l) air_[l].assign(n_ + 2, 0), jumpLow_[l].assign(n_ + 2, 0);
    }
    for (int& until : lowUntil_) until = -1;
    Set(0, startLane, kGround);
    for (int c = 0; c < n_ && (whole || furthest_ < n_); ++c)
      for (int l = 0; l < kLanes; ++l) {
        if (state_[c] & Bit(l, kGround)) Ground(c, l);
        if (state_[c] & Bit(l, kRoof)) Roof(c, l);
        if (state_[c] & Bit(l, kLow)) Act(c, l);
      }
    if (whole)
      for (int c = 0; c <= n_; ++c) reached_[c] |= state_[c];
    return furthest_;
  }

  // Turns the jumps' differences into counts per cell, once the whole walks are done.
  void Settle() {
    for (int l = 0; l < kLanes; ++l)
      for (std::vector<int>* diff : {&air_[l], &jumpLow_[l]})
        for (size_t c = 1; c < diff->size(); ++c) (*diff)[c] += (*diff)[c - 1];
  }

  // Whether the runner's body, in some walk made whole, covers heights [low, high] somewhere in
  // cells [from, to] of a lane: running, rolling, high in a jump, low at its ends, or on a roof.
  bool Reaches(int l, int from, int to, float low, float high, const RunnerReach& reach) const {
    const LaneCells& lane = layout_.lanes[l];
    const float airLow = reach.jumpHeight * kJumpHighFeet,
                airHigh = reach.jumpHeight + reach.standHeight;
    auto over = [&](float a, float b) { return a < high && b > low; };
    for (int c = std::max(0, from); c <= to && c <= n_; ++c) {
      int air = air_[l][c], jumpLow = jumpLow_[l][c];
      uint16_t s = reached_[c];
      if ((s & Bit(l, kGround)) && over(0, reach.standHeight)) return true;
      if ((s & Bit(l, kLow)) && over(0, reach.rollHeight)) return true;
      if (jumpLow > 0 && over(0, reach.standHeight)) return true;
      if (air > 0 && over(airLow, airHigh)) return true;
      float roof = c < n_ ? lane.roofTop[c] : 0;
      if ((s & Bit(l, kRoof)) && roof > 0 && over(roof, roof + reach.standHeight)) return true;
    }
    return false;
  }

 private:
  // Running on the ground, on a roof, or low in a roll (which a jump or a side move ends early).
  enum Mode { kGround = 0, kRoof = 1, kLow = 2 };
  static uint16_t Bit(int l, Mode mode) { return static_cast<uint16_t>(1u << (l + 3 * mode)); }
  void Set(int c, int l, Mode mode) {
    c = std::min(c, n_);
    state_[c] |= Bit(l, mode);
    furthest_ = std::max(furthest_, c);
  }
  // Marked cells in (from, to] of one of a lane's prefix counts; past the end counts as clear.
  int Count(const std::vector<int>& prefix, int from, int to) const {
    from = std::min(from + 1, n_);
    to = std::min(to + 1, n_);
    return from < to ? prefix[to] - prefix[from] : 0;
  }
  bool Clear(const std::vector<int>& prefix, int from, int to) const {
    return Count(prefix, from, to) == 0;
  }
  bool All(const std::vector<int>& prefix, int from, int to) const {
    if (to >= n_) return false;
    return Count(prefix, from, to) == to - from;
  }

  void Ground(int c, int l) {
    const LaneCells& lane = layout_.lanes[l];
    if (Clear(lane.stand, c, c + 1)) Set(c + 1, l, kGround);
    bool onRamp = Count(lane.ramp, c - 1, c) > 0;
    if (onRamp && All(lane.roof, c, c + 1)) Set(c + 1, l, kRoof);
    Roll(c, l);
    Act(c, l);
  }

  // A roll keeps the runner low up to its length; it ends there standing, or earlier in a jump or
  // a side move. Cells an earlier roll in this lane already covers are not walked again.
  void Roll(int c, int l) {
    const LaneCells& lane = layout_.lanes[l];
    int from = std::max(c + 1, lowUntil_[l] >= c ? lowUntil_[l] + 1 : c + 1);
    int end = c + roll_;
    int k = from;
    for (; k <= end && k <= n_ && Clear(lane.roll, k - 1, k); ++k) Set(k, l, kLow);
    lowUntil_[l] = std::max(lowUntil_[l], k - 1);
    if (Clear(lane.roll, c, end) && Clear(lane.stand, end - 1, end)) Set(end, l, kGround);
  }

  // A jump or a side move, from running or from a roll.
  void Act(int c, int l) {
    const LaneCells& lane = layout_.lanes[l];
    int j = jump_;
    if (Clear(lane.stand, c, c + jumpLowCells_) &&
        Clear(lane.air, c + jumpLowCells_, c + j - jumpLowCells_) &&
        Clear(lane.stand, c + j - jumpLowCells_, c + j)) {
      Set(c + j, l, kGround);
      if (record_) MarkJump(c, l);
    }
    for (int side : {-1, 1}) {
      int t = l + side;
      if (t < 0 || t >= kLanes) continue;
      if (Clear(lane.stand, c, c + change_) && Clear(layout_.lanes[t].stand, c, c + change_))
        Set(c + change_, t, kGround);
    }
  }

  void Roof(int c, int l) {
    const LaneCells& lane = layout_.lanes[l];
    if (All(lane.roof, c, c + 1)) {
      if (Clear(lane.roofBlock, c, c + 1)) Set(c + 1, l, kRoof);
    } else if (Clear(lane.stand, c, c + drop_)) {
      Set(c + drop_, l, kGround);
    }
    for (int side : {-1, 1}) {
      int t = l + side;
      if (t < 0 || t >= kLanes) continue;
      const LaneCells& to = layout_.lanes[t];
      if (All(lane.roof, c, c + change_) && All(to.roof, c, c + change_) &&
          Clear(to.roofBlock, c, c + change_))
        Set(c + change_, t, kRoof);
      if (Clear(to.stand, c, c + change_ + drop_)) Set(c + change_ + drop_, t, kGround);
    }
  }

  // Cells a jump from c spends low (its ends) and high (its middle), as running counts.
  void MarkJump(int c, int l) {
    auto mark = [&](std::vector<int>& diff, int from, int to) {
      from = std::min(from, n_ + 1);
      to = std::min(to, n_ + 1);
      if (from >= to) return;
      ++diff[from];
      --diff[to];
    };
    const int j = jump_, low = jumpLowCells_;
    mark(jumpLow_[l], c, c + low);
    mark(air_[l], c + low, c + j - low);
    mark(jumpLow_[l], c + j - low, c + j);
  }

  const Layout& layout_;
  int n_;
  int change_ = 1, jump_ = 3, jumpLowCells_ = 1, roll_ = 1, drop_ = 1;
  bool record_ = false;
  std::vector<uint16_t> reached_;                   // every mode each cell was reached in
  std::vector<int> air_[kLanes], jumpLow_[kLanes];  // jumps over each cell, as differences
  std::vector<uint16_t> state_;
  int furthest_ = 0;
  int lowUntil_[kLanes] = {-1, -1, -1};
};

std::string Where(int scene, const std::vector<const FairSegment*>& sequence, const Layout& layout,
                  float z, const RunnerReach& reach, int startLane) {
  float sceneLength = layout.starts.size() > sequence.size() ? layout.starts[sequence.size()] : 0;
  size_t i = 0;
  while (i + 1 < layout.starts.size() && layout.starts[i + 1] <= z) ++i;
  const FairSegment& seg = *sequence[i % sequence.size()];
  float along = sceneLength > 0 ? std::fmod(z, sceneLength) : z;
  return "track scene " + std::to_string(scene) + ": no passable lane at z " +
         Format::Int(static_cast<int>(along)) + " (segment \"" + seg.code + "\", " +
         Format::Int(static_cast<int>(z - layout.starts[i])) + " into it) at track speed " +
         Format::Int(static_cast<int>(reach.trackSpeed)) + ", starting in lane " +
         std::to_string(startLane - 1);
}
}  // namespace

namespace {
std::string PickupAt(int scene, const FairSegment& seg, const FairPickup& p, const char* fault,
                     const RunnerReach& reach) {
  return "track scene " + std::to_string(scene) + ": the " + p.what + " at z " +
         Format::Int(static_cast<int>(p.z)) + " of segment \"" + seg.code + "\" in lane " +
         std::to_string(p.lane) + ", " + Format::Int(static_cast<int>(p.y * 10)) +
         " tenths high, " + fault + " at track speed " +
         Format::Int(static_cast<int>(reach.trackSpeed));
}

// The pickups of the second copy of the sequence, which the walk reaches from the end of the
// first as a run does: the first fault, or every fault into all.
std::string CheckPickups(int scene, const std::vector<const FairSegment*>& sequence,
                         const Layout& layout, Walk& walk, const RunnerReach& reach,
                         std::vector<PickupFault>* all) {
  walk.Settle();
  for (size_t k = 0; k < sequence.size(); ++k) {
    const FairSegment& seg = *sequence[k];
    const float start = layout.starts[sequence.size() + k];
    for (const FairPickup& p : seg.pickups) {
      const float z0 = start + p.z - p.radius, z1 = start + p.z + p.radius;
      const float low = p.y - p.radius, high = p.y + p.radius;
      const char* fault = nullptr;
      if (p.lane < -1 || p.lane > 1) fault = "is outside the lanes";
      for (const LaidBox& b : layout.boxes)
        if (!fault && b.lane == p.lane && b.zNear < z1 && b.zFar > z0 && b.bottom < high &&
            b.top > low)
          fault = "is inside a barrier";
      int from = static_cast<int>(std::floor(z0 / kCell)), to = static_cast<int>(z1 / kCell);
      if (!fault && !walk.Reaches(p.lane + 1, from, to, low, high, reach))
        fault = "cannot be reached";
      if (!fault) continue;
      std::string message = PickupAt(scene, seg, p, fault, reach);
      if (!all) return message;
      all->push_back({&seg, p.tag, std::move(message)});
    }
  }
  return "";
}

std::string WalkScene(int scene, const std::vector<const FairSegment*>& sequence,
                      const std::vector<RunnerReach>& reaches, const FairWorld& world,
                      std::vector<PickupFault>* all) {
  if (sequence.empty()) return "";
  bool pickups = false;
  for (const FairSegment* s : sequence) pickups = pickups || !s->pickups.empty();
  for (const RunnerReach& reach : reaches) {
    Layout layout = Lay(sequence, reach, world);
    Walk walk(layout, reach);
    for (int start = 0; start < kLanes; ++start) {
      int reached = walk.From(start, pickups);
      if (reached < layout.cells)
        return Where(scene, sequence, layout, (static_cast<float>(reached) + 1) * kCell, reach,
                     start);
    }
    if (pickups)
      if (std::string e = CheckPickups(scene, sequence, layout, walk, reach, all); !e.empty())
        return e;
  }
  return "";
}
}  // namespace

std::string CheckSceneFair(int scene, const std::vector<const FairSegment*>& sequence,
                           const std::vector<RunnerReach>& reaches, const FairWorld& world) {
  return WalkScene(scene, sequence, reaches, world, nullptr);
}

std::vector<PickupFault> FindPickupFaults(int scene,
                                          const std::vector<const FairSegment*>& sequence,
                                          const std::vector<RunnerReach>& reaches,
                                          const FairWorld& world) {
  std::vector<PickupFault> all;
  if (!WalkScene(scene, sequence, reaches, world, &all).empty()) all.clear();
  return all;
}
