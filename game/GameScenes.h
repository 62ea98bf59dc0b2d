#pragma once
// The scenes of the game: "Loading" builds the segment pool, "Main" holds the camera with the
// track, the light and the in-run labels.

#include "content/track/TrackContent.h"

void RegisterGameScenes(TrackContent content);
