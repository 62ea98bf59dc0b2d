#pragma once
// The track's themes: each theme is a scene, a sequence of segment codes, and the segment
// designs those codes name. Normal themes come first (scene 0 opens the first run and the
// tutorial, so it starts on plain track); bonus themes are laid and run in reverse.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "state/TypeItems.h"
#include "track/TrackContentCheck.h"
#include "track/TrackFairness.h"

struct Template;
class CreatePoolTerrains;
class TerrainController;

// World units the track moves per second at game speed 1 (the controller's numEditSpeed); lanes
// are 5 units apart, so this is about 31 units a second at the starting speed.
inline constexpr float kTrackNumEditSpeed = 40;

// The look of a theme.
struct TrackStyle {
  enum class Props { City, Forest, Canyon, Sky };
  std::string name;
  Props props = Props::City;
  Color ground, bed, rail, sleeper, wall, side;
  std::vector<Color> palette;
  Color fog;
};

// One barrier on a segment, in the segment's frame: z is its near end, measured from the
// segment's near end; lane -1, 0 or 1.
struct BarrierDesign {
  enum class Kind {
    Hurdle,     // low: jump it
    Bar,        // a sign hanging over the lane with a gap under it: roll under it
    Train,      // standing wagons: dodge them, or run up the ramp and along the roof
    WallPanel,  // a tall panel along the lane: dodge it, or ride it on a board
    Block,      // a live box that always throws the runner: dodge it
    Slow,       // a low heap that only slows the runner: jump it
  };
  Kind kind = Kind::Hurdle;
  int lane = 0;
  float z = 0;
  float length = 0;     // trains and wall panels; the other kinds have their own size
  float speedMove = 0;  // trains: negative drives them toward the runner
  bool ramp = false;    // trains: a ramp up to the roof in front
  int percentShow = 100;
  int other = -1;      // the stand-in among the segment's insteads when the roll fails
  std::string horn{};  // trains: the horn's sound, "" for none
  int percentPlay = 100;
};

// A coin row or a single pickup on a segment, in the segment's frame like a barrier: z from the
// near end (the first coin's), lane -1, 0 or 1, y the height of its centre. A row of coins rises
// by arc in its middle, to follow a jump.
struct PickupDesign {
  TypeItems kind = TypeItems::coin;
  int lane = 0;
  float z = 0;
  float y = 1;
  int count = 1;      // coins in a row (other kinds are single)
  float spacing = 3;  // between the coins of a row, along z
  float arc = 0;
  int percentShow = 100;
  int other = -1;  // the coin row among the segment's pickup stand-ins shown when the roll fails
  uint32_t leftOut = 0;  // coins of the row (bit i for coin i) left out: out of the runner's reach
  bool Has(int i) const { return i >= 0 && i < count && !(i < 32 && (leftOut >> i) & 1u); }
  // The centre of the coin at index i.
  Vector3 At(int i) const;
};

// Covered stretches of a segment, z from the segment's near end.
struct SpanDesign {
  float zNear = 0, zFar = 0;
};

// One segment template, built by SegmentBuilder.
struct SegmentDesign {
  enum class Feature { Plain, Gantry, Bridge, Station };
  std::string code;
  const TrackStyle* style = nullptr;
  float length = 40;
  std::vector<std::string> alternatives;
  int percentRan = 0;
  bool supportMenu = true;
  Feature feature = Feature::Plain;
  unsigned seed = 1;
  std::vector<BarrierDesign> barriers;
  std::vector<BarrierDesign> insteads;       // stand-ins, hidden until a roll shows one
  std::vector<SpanDesign> tunnels;           // a roof over every lane: no head start under it
  std::vector<float> footbridges;            // high bridges across that do not stop a head start
  bool signals = false;                      // signal lights beside the track
  bool droppingFloor = false;                // the floor is of pieces that drop once landed on
  int percentDrop = 0;                       // chance a landing drops a piece
  std::vector<PickupDesign> pickups;         // coin rows and pickups, laid at every laying
  std::vector<PickupDesign> pickupInsteads;  // coin rows standing in for pickups
};

struct TrackTheme {
  std::string name;
  bool bonus = false;
  std::vector<std::string> codes;
};

struct TrackContent {
  std::vector<SegmentDesign> designs;
  std::vector<TrackTheme> themes;
};

// The game's themes and designs (data only).
TrackContent GameTrackContent();
// Leaves out every coin and pickup the fairness walk finds inside a barrier or out of the
// runner's reach in some scene (a pickup whose stand-in row is wholly left out keeps no stand-in).
void LeaveOutUnreachablePickups(TrackContent& content);
// "" when the content keeps every rule and every scene can be run through, else a message naming
// the offending code or scene.
std::string CheckTrackThemes(const TrackContent& content, const TrackContentRules& rules);
// The runner's reach at the slowest and the fastest game speed on this content's track.
std::vector<RunnerReach> TrackRunnerReach();
// What blocks each lane of a design, for the fairness walk.
FairSegment FairSegmentOf(const SegmentDesign& design);
// Registers a template per design (named by its code) and returns them in design order.
std::vector<const Template*> RegisterSegmentTemplates(const TrackContent& content);
// The scene lists of the pool and the scene indices of the controller.
void ConfigurePool(CreatePoolTerrains& pool, const TrackContent& content,
                   std::vector<const Template*> templates);
void ConfigureController(TerrainController& track, const TrackContent& content);
// The effect shown when a target score is beaten: children "Avatar" and "TextHighScore".
const Template& EffectAvatarTemplate();
