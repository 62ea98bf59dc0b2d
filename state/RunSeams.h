#pragma once
// Where the run flow reaches up into the track. The composition root wires each call; unwired,
// the call does nothing (tests of the registry alone need no track).

#include <functional>

struct RunSeams {
  // The track's save of where it stands, so the next launch resumes there.
  static inline std::function<void()> updateIndexRunTerrain;
};
