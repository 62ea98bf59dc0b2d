#pragma once
// The "mainPage" section of the state snapshot: which page container is shown, whether the menu
// or the in-run display is up, which dialogs are open, the counters and texts as the player sees
// them, the item buttons, the guide, the swipe thresholds and the touch in progress.

#include <nlohmann/json.hpp>

void AddMainPageSnapshotSection();
void WriteMainPageSection(nlohmann::json& section);
