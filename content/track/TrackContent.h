#pragma once
// The track's themes: each theme is a scene, a sequence of segment codes, and the segment
// designs those codes name. Normal themes come first (scene 0 opens the first run and the
// tutorial, so it starts on plain track); bonus themes are laid and run in reverse.

#include <string>
#include <vector>

#include "engine/core/Math.h"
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
  int other = -1;    // the stand-in among the segment's insteads when the roll fails
  std::string horn;  // trains: the horn's sound, "" for none
  int percentPlay = 100;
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
  std::vector<BarrierDesign> insteads;  // stand-ins, hidden until a roll shows one
  std::vector<SpanDesign> tunnels;      // a roof over every lane: no head start under it
  std::vector<float> footbridges;       // high bridges across that do not stop a head start
  bool signals = false;                 // signal lights beside the track
  bool droppingFloor = false;           // the floor is of pieces that drop once landed on
  int percentDrop = 0;                  // chance a landing drops a piece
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
