#pragma once
// The "modules" (every plain registry field), "track", "resources" (the pictures published at
// start-up, by name), "saved" and "run" (the run flow: the run, its settlement, the runs played
// and how they ended, the adverts), "languages" (the current language, its fonts, and what the
// built-in tables lack) and "stats" (the frame statistics with the runs played and how each
// ended) and "pursuer" (the pursuer's distance, place, position and clip, and the parked car)
// sections of the state snapshot.

#include <nlohmann/json.hpp>

void AddStateSnapshotSections();
void WriteModulesSection(nlohmann::json& section);
void WriteTrackSection(nlohmann::json& section);
void WriteResourcesSection(nlohmann::json& section);
void WriteRunSection(nlohmann::json& section);
void WriteLanguagesSection(nlohmann::json& section);
// The engine's frame statistics (WriteFrameStats), then:
//   runsPlayed      runs settled since the launch
//   runEnds         the causes of the last runs, oldest first (at most 100)
//   runEndCounts    {cause: runs} over all runs settled
//   autoplay        with a bot playing: skill, reactionSeconds, swipes {left, right, up, down},
//                   doubleTaps, buttonTaps, overlooked (barriers it did not see), revivals (offers
//                   taken) and declinedRevivals (offers it had too few keys for)
void WriteStatsSection(nlohmann::json& section);
void WritePursuerSection(nlohmann::json& section);
// The coins taken, the pickups laid ahead, the sky trail and the magnets.
void WritePickupsSection(nlohmann::json& section);
class TerrainInformation;
// The barriers shown on a laid segment: kind, lane, z, length, moving or not.
nlohmann::json ShownBarriers(const TerrainInformation& segment);
// A laid segment's pickups that show or wait to show: kind, lane, z, height, how many coins.
nlohmann::json LaidPickups(const TerrainInformation& segment);
