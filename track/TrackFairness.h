#pragma once
// Whether a scene can be run through: the scene's segments are laid end to end and walked lane by
// lane with the runner's reach (running, jumping, rolling, changing lanes, riding on roofs reached
// by ramps) at each speed given; a stretch where no lane can be passed makes the scene unfair.

#include <string>
#include <vector>

// How far the runner reaches at one game speed, in seconds and units.
struct RunnerReach {
  float trackSpeed = 0;      // units per second the track moves at this game speed
  float gameSpeed = 1;       // the game speed itself (moving barriers scale with it)
  float laneChangeTime = 0;  // one lane over
  float jumpTime = 0;        // off the ground in a plain jump
  float jumpHeight = 0;      // the feet at the apex
  float rollTime = 0;        // low in a roll
  float rollHeight = 0;      // height of the rolling runner
  float standHeight = 0;     // height of the running runner
  float dropTime = 0;        // from a roof's edge down to the ground
};

// Something standing in a lane, in the segment's frame: z from the segment's near end.
struct LaneObstacle {
  int lane = 0;  // -1, 0, 1
  float zNear = 0, zFar = 0;
  float bottom = 0, top = 0;  // the heights it blocks
  float speedMove = 0;        // own motion per physics step at game speed 1 (negative: toward us)
  bool roof = false;          // its top can be run on
  bool ramp = false;          // runs up from the ground onto the roof that follows it
};

// A coin or another pickup, in the segment's frame: it must stand clear of every barrier and
// be within the runner's reach (running, rolling, in a jump or on a roof) from some lane.
struct FairPickup {
  int lane = 0;
  float z = 0, y = 1;
  float radius = 0.5f;  // the part the runner touches
  std::string what = "coin";
  int tag = 0;  // the content's own name for it, handed back in a fault
};

struct FairSegment {
  std::string code;
  float length = 0;
  std::vector<LaneObstacle> obstacles;
  std::vector<FairPickup> pickups;
};

struct FairWorld {
  float physicsStepsPerSecond = 50;
  float rangeRunObj = 100;  // moving barriers start within this distance
};

// "" when every stretch of the sequence (and its join back to the start) has a passable lane from
// any starting lane, and every pickup stands clear of the barriers within the runner's reach, at
// every reach given; else a message naming the scene, the z along it and the segment there.
std::string CheckSceneFair(int scene, const std::vector<const FairSegment*>& sequence,
                           const std::vector<RunnerReach>& reaches, const FairWorld& world);

// A pickup that stands inside a barrier or out of the runner's reach.
struct PickupFault {
  const FairSegment* segment = nullptr;
  int tag = 0;
  std::string message;
};
// Every such pickup of a scene that can be run through (none for one that cannot), so that
// content can leave them out before the scene is checked.
std::vector<PickupFault> FindPickupFaults(int scene,
                                          const std::vector<const FairSegment*>& sequence,
                                          const std::vector<RunnerReach>& reaches,
                                          const FairWorld& world);
