#pragma once
// Connects the track's calls to the work that builds on it: the runner's ground probe, the save
// of the track position and the avatar downloads of the next-score marker.

void WireTrackSeams();
