#pragma once
// The track's themes: each theme is a scene, a sequence of segment codes, and the segment
// designs those codes name. Normal themes come first (scene 0 opens the first run and the
// tutorial, so it starts on plain track); bonus themes are laid and run in reverse.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "track/TrackContentCheck.h"

struct Template;
class CreatePoolTerrains;
class TerrainController;

// The look of a theme.
struct TrackStyle {
  enum class Props { City, Forest, Canyon, Sky };
  std::string name;
  Props props = Props::City;
  Color ground, bed, rail, sleeper, wall, side;
  std::vector<Color> palette;
  Color fog;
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
// "" when the content keeps every rule, else a message naming the offending code or scene.
std::string CheckTrackThemes(const TrackContent& content, const TrackContentRules& rules);
// Registers a template per design (named by its code) and returns them in design order.
std::vector<const Template*> RegisterSegmentTemplates(const TrackContent& content);
// The scene lists of the pool and the scene indices of the controller.
void ConfigurePool(CreatePoolTerrains& pool, const TrackContent& content,
                   std::vector<const Template*> templates);
void ConfigureController(TerrainController& track, const TrackContent& content);
// The effect shown when a target score is beaten: children "Avatar" and "TextHighScore".
const Template& EffectAvatarTemplate();
