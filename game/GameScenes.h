#pragma once
// The scenes of the game: "Loading" builds the segment pool, "Main" holds the camera with the
// track, the light, the in-run labels and the end-of-run panel. Without a player (headless) the
// next run starts by itself after one ends.

#include "content/track/TrackContent.h"

void RegisterGameScenes(TrackContent content, bool withoutPlayer);
