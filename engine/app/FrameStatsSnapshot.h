#pragma once
// The engine's frame statistics written into a snapshot section.

#include <nlohmann/json.hpp>

void WriteFrameStats(nlohmann::json& section);
