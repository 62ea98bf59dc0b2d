#pragma once
// The autoplay bot's choice, apart from the scene so it can be reasoned about on its own: from
// what lies ahead of the runner in each lane, in seconds of running, the one move to make now.

#include <span>

// A barrier ahead in one lane (-1, 0 or 1), in seconds from the runner.
struct AutoplayObstacle {
  int lane = 0;
  float arrive = 0, leave = 0;      // until its near end reaches the runner, and its far end
  bool jump = false, roll = false;  // what gets past it (neither: another lane)
  // A train with a ramp: arrive is the ramp's foot; the roof is reached by running up it from
  // its own lane, the way taken when no other lane is open.
  bool ramp = false;
  float seenFor = 0;  // seconds since it came into view: it is acted on a reaction time later
};

struct AutoplayPickup {
  int lane = 0;
  float arrive = 0;
};

enum class AutoplayAction { None, Left, Right, Jump, Roll, DoubleTap };

struct AutoplaySight {
  int lane = 0;
  bool airborne = false, low = false;       // in a jump; rolling
  float reaction = 0;                       // seconds from seeing to acting
  float lookAhead = 0;                      // seconds of running seen
  std::span<const AutoplayObstacle> ahead;  // nearest first
  std::span<const AutoplayPickup> pickups;
};

// Seconds before a barrier's near end reaches the runner that a jump or a roll is best made:
// a jump is over 1.2 high from about 0.1 s to 0.85 s after the swipe and over a train's roof
// from about 0.4 s to 0.6 s.
inline constexpr float kAutoplayJumpLead = 0.4f;
inline constexpr float kAutoplayRoofLead = 0.5f;
inline constexpr float kAutoplayRollLead = 0.3f;
inline constexpr float kAutoplayDropLead = 0.15f;  // more for a roll from the air
inline constexpr float kAutoplayLaneTime = 0.22f;  // a lane change
// A jump is back on the ground about 0.9 s after the swipe: what follows a jumped barrier by less
// than this gets no jump of its own in good time.
inline constexpr float kAutoplayJumpChain = 0.7f;

AutoplayAction ChooseAutoplayAction(const AutoplaySight& sight);
