#include "runner/AutoplayPlan.h"

#include <algorithm>

namespace {
bool Seen(const AutoplaySight& s, const AutoplayObstacle& o) {
  return o.seenFor >= s.reaction;
}

// Seconds until the lane is blocked by something that can be neither jumped nor rolled under;
// -1 off the track.
float Clearance(const AutoplaySight& s, int lane) {
  if (lane < -1 || lane > 1) return -1;
  for (const AutoplayObstacle& o : s.ahead) {
    if (o.lane != lane || o.jump || o.roll || o.leave < 0 || !Seen(s, o)) continue;
    return std::max(o.arrive, 0.0f);
  }
  return s.lookAhead + 1;
}

int PickupsIn(const AutoplaySight& s, int lane) {
  int count = 0;
  for (const AutoplayPickup& p : s.pickups)
    if (p.lane == lane) ++count;
  return count;
}

AutoplayAction Sideways(int from, int to) {
  if (to < from) return AutoplayAction::Left;
  if (to > from) return AutoplayAction::Right;
  return AutoplayAction::None;
}

// A barrier that can be neither jumped nor rolled under is in the runner's lane.
AutoplayAction Around(const AutoplaySight& s, const AutoplayObstacle& mine) {
  const int lane = s.lane;
  float here = Clearance(s, lane), left = Clearance(s, lane - 1), right = Clearance(s, lane + 1);
  // Towards the middle on a tie: from there both sides stay open.
  bool goLeft = left > here && (left > right || (left == right && lane > 0));
  bool goRight = right > here && !goLeft;
  if (goLeft) return AutoplayAction::Left;
  if (goRight) return AutoplayAction::Right;
  // Nowhere to go: up its ramp, over it onto the roof, and the board when that fails too.
  if (mine.ramp) return AutoplayAction::None;
  if (mine.arrive <= kAutoplayRoofLead)
    return s.airborne ? AutoplayAction::DoubleTap : AutoplayAction::Jump;
  return AutoplayAction::None;
}
}  // namespace

AutoplayAction ChooseAutoplayAction(const AutoplaySight& s) {
  const AutoplayObstacle* mine = nullptr;
  for (const AutoplayObstacle& o : s.ahead)
    if (o.lane == s.lane && o.arrive >= 0 && Seen(s, o)) {
      mine = &o;
      break;
    }
  if (mine) {
    if (mine->roll && !mine->jump)
      return !s.low && mine->arrive <= kAutoplayRollLead ? AutoplayAction::Roll
                                                         : AutoplayAction::None;
    if (mine->jump)
      return !s.airborne && mine->arrive <= kAutoplayJumpLead ? AutoplayAction::Jump
                                                              : AutoplayAction::None;
    return Around(s, *mine);
  }
  // Nothing in the way: over to the pickups, where that lane is as clear.
  int best = s.lane, most = PickupsIn(s, s.lane);
  for (int other : {s.lane - 1, s.lane + 1}) {
    if (Clearance(s, other) <= s.lookAhead) continue;
    if (int n = PickupsIn(s, other); n > most) best = other, most = n;
  }
  return Sideways(s.lane, best);
}
