#pragma once
// Lays a design's coin rows from its barriers, so that every theme carries coins where a player
// looks for them: arcs over what is jumped, short rows under what is rolled under, rows along the
// roofs that ramps lead up to, and a row along the freest lane. A power-up goes to the freest
// place left, with a short coin row standing in for it when its roll fails. The track's
// fairness walk then checks every coin: clear of the barriers and within the runner's reach.

#include "content/track/TrackContent.h"

void PlaceCoins(SegmentDesign& design);
// False, laying nothing, when the design has no free place for it.
bool PlacePowerUp(SegmentDesign& design, TypeItems kind, int percentShow);
