#pragma once
// The "saved" section of the state snapshot: every saved key as the store holds it now, so that
// what a run did to the saved progress can be read from outside.

#include <nlohmann/json.hpp>

void WriteSavedSection(nlohmann::json& section);
