#pragma once
// Clears the way around the runner when a revival or a breaking hoverboard gives it a fresh
// start: barriers in reach are put back and hidden, and so are pickups, except the tunnel
// markers (and, for a revival, the gates) whose state the run still needs. A flight's landing is
// cleared of barriers only.

#include "engine/core/Math.h"

// Returns how many barriers and pickups were hidden.
int ClearWayAround(Vector3 center, float radius, bool keepGates);

// How long the way is kept clear when a flight comes down: the fall from a flight's height takes
// about 1.2 s, and the runner then needs a moment to see what comes.
constexpr float kLandingClearTime = 2;

// Clears the landing of a flight's fall: every barrier of the laid segments that is not yet
// behind the runner and that would reach it within kLandingClearTime at the track's speed (a
// train driving in with its own speed added) is put back and hidden. The pickups stay. Returns
// how many were hidden.
int ClearLanding();
