#pragma once
// The made sounds kept in one file between launches, so that a launch reads them instead of
// synthesising them again. The file carries the key of the recipes that made it and a checksum of
// everything in it; a file that is short, damaged or made by other recipes is refused whole.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

struct SoundCache {
  // False with the reason when the file is missing or refused; clips is left empty then.
  static bool Read(const std::string& path, const std::string& key,
                   std::vector<AudioClipPtr>& clips, std::string& refusal);
  // Written beside the path and then moved onto it, so a reader never sees half a file. False
  // (logged) when it cannot be written.
  static bool Write(const std::string& path, const std::string& key,
                    const std::vector<AudioClipPtr>& clips);
};
