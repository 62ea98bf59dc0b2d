#pragma once
// Builds the coin rows and pickups of a segment design in its coin groups: each row or single
// pickup is a group whose children are the pickup objects; the stand-in rows are built under the
// stand-in group and named by the pickups that fall back to them.

#include "content/track/TrackContent.h"

class GameObject;

void BuildPickups(GameObject& displays, GameObject& insteads, const SegmentDesign& design);
