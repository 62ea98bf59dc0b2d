#pragma once
// The "modules" (every plain registry field) and "track" sections of the state snapshot.

#include <nlohmann/json.hpp>

void AddStateSnapshotSections();
void WriteModulesSection(nlohmann::json& section);
void WriteTrackSection(nlohmann::json& section);
