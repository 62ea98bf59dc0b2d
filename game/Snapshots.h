#pragma once
// The "modules" (every plain registry field), "track", "resources" (the pictures published at
// start-up, by name) and "saved" sections of the state snapshot.

#include <nlohmann/json.hpp>

void AddStateSnapshotSections();
void WriteModulesSection(nlohmann::json& section);
void WriteTrackSection(nlohmann::json& section);
void WriteResourcesSection(nlohmann::json& section);
