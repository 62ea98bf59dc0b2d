#include "runner/AutoplayPlan.h"

#include <algorithm>

namespace {
bool Seen(const AutoplaySight& s, const AutoplayObstacle& o) {
  return o.seenFor >= s.reaction;
}

// A jump that clears this one lands too late for what follows it in the lane.
bool FollowedTooClosely(const AutoplaySight& s, const AutoplayObstacle& o) {
  if (!o.jump) return false;
  for (const AutoplayObstacle& next : s.ahead)
    if (next.lane == o.lane && next.arrive > o.arrive && Seen(s, next))
      return next.arrive - o.arrive < kAutoplayJumpChain;
  return false;
}

// Whether the runner cannot stay in the lane past it: neither jumped nor rolled under in time,
// or a jump over it that lands too late for the next.
bool Blocks(const AutoplaySight& s, const AutoplayObstacle& o) {
  // A roll is made on the ground and not during a lane change: from the air it drops the runner
  // first, in another lane it waits for the move; under what comes sooner it is not made.
  float rollAfter =
      (s.airborne ? kAutoplayDropLead : 0) + (o.lane != s.lane ? kAutoplayLaneTime : 0);
  bool rollTooSoon = o.roll && !o.jump && rollAfter > 0 && o.arrive < kAutoplayRollLead + rollAfter;
  return (!o.jump && !o.roll) || rollTooSoon || FollowedTooClosely(s, o);
}

// Seconds until the lane is blocked; -1 off the track.
float Clearance(const AutoplaySight& s, int lane) {
  if (lane < -1 || lane > 1) return -1;
  for (const AutoplayObstacle& o : s.ahead) {
    if (o.lane != lane || o.leave < 0 || !Seen(s, o) || !Blocks(s, o)) continue;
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

// To the neighbouring lane that stays open longer than the runner's own, if one does.
AutoplayAction Aside(const AutoplaySight& s) {
  const int lane = s.lane;
  float here = Clearance(s, lane), left = Clearance(s, lane - 1), right = Clearance(s, lane + 1);
  // Towards the middle on a tie: from there both sides stay open.
  bool goLeft = left > here && (left > right || (left == right && lane > 0));
  bool goRight = right > here && !goLeft;
  if (goLeft) return AutoplayAction::Left;
  if (goRight) return AutoplayAction::Right;
  return AutoplayAction::None;
}

// A barrier that can be neither jumped nor rolled under is in the runner's lane.
AutoplayAction Around(const AutoplaySight& s, const AutoplayObstacle& mine) {
  if (AutoplayAction aside = Aside(s); aside != AutoplayAction::None) return aside;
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
    if (mine->roll && !mine->jump) {
      // From the air the roll first drops the runner to the ground.
      float lead = kAutoplayRollLead + (s.airborne ? kAutoplayDropLead : 0);
      return !s.low && mine->arrive <= lead ? AutoplayAction::Roll : AutoplayAction::None;
    }
    if (mine->jump) {
      // Hurdles too close for a jump each: round them in another lane when one is open.
      if (FollowedTooClosely(s, *mine))
        if (AutoplayAction aside = Aside(s); aside != AutoplayAction::None) return aside;
      return !s.airborne && mine->arrive <= kAutoplayJumpLead ? AutoplayAction::Jump
                                                              : AutoplayAction::None;
    }
    return Around(s, *mine);
  }
  // Nothing in the way: over to the pickups, where that lane is as clear; not from the air,
  // where a roll in the new lane would come late.
  if (s.airborne) return AutoplayAction::None;
  int best = s.lane, most = PickupsIn(s, s.lane);
  for (int other : {s.lane - 1, s.lane + 1}) {
    if (Clearance(s, other) <= s.lookAhead) continue;
    if (int n = PickupsIn(s, other); n > most) best = other, most = n;
  }
  return Sideways(s.lane, best);
}
