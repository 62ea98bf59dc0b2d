#pragma once
// Builds the barriers of a segment design: each barrier is an object carrying its behaviour, its
// look and unit-box colliders with their records; the stand-ins are built hidden.

#include "content/track/TrackContent.h"

class GameObject;

// Barriers under displays, stand-ins under insteads (linked to the barriers that name them).
void BuildBarriers(GameObject& displays, GameObject& insteads, const SegmentDesign& design);
