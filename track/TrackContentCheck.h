#pragma once
// The rules the track's content must keep, checked before the pool is built: every code names a
// template and is made only of characters the checked store keeps (the restore list is saved
// checked, joined with ";"), every scene has enough codes for the segments on display, scene 0
// and at least one other normal scene exist, and there is a bonus scene.

#include <string>
#include <vector>

#include "track/ListCodeTerrain.h"

struct Template;
class TerrainInformation;

struct TrackContentRules {
  int maxShowTerrainFront = 4;
  int maxShowTerrainBack = 4;
};

// Codes may hold digits, Latin letters and , - . / (the store's table without ";").
bool IsValidTerrainCode(const std::string& code);

// Returns "" when the content is sound, else a message naming the first offending code or scene.
std::string CheckTrackContent(const std::vector<const Template*>& listTypeTerrain,
                              const std::vector<ListCodeTerrain>& listSceneTerrain,
                              const std::vector<int>& listIndexScenesNormal,
                              const std::vector<int>& listIndexScenesBonus,
                              const TrackContentRules& rules);

// "" when a segment just made by the pool holds sound contents: every display object carries a
// barrier behaviour or a pickup; every barrier carries records on colliders below it (the runner
// reads them on contact), and its lights and stand-in are its segment's own. Else a message
// naming the segment's code.
std::string CheckSegmentContents(const TerrainInformation& segment);
