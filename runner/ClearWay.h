#pragma once
// Clears the way around the runner when a revival or a breaking hoverboard gives it a fresh
// start: barriers in reach are put back and hidden, and so are pickups, except the tunnel
// markers (and, for a revival, the gates) whose state the run still needs.

#include "engine/core/Math.h"

// Returns how many barriers and pickups were hidden.
int ClearWayAround(Vector3 center, float radius, bool keepGates);
