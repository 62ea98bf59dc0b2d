#pragma once
// Builds the object tree of one segment design: ground, rails, the walls at the outer edges,
// decorations on both sides and empty holders for the barriers and pickups laid on it later.

#include "content/track/TrackContent.h"

class GameObject;

void BuildSegment(GameObject& root, const SegmentDesign& design);
