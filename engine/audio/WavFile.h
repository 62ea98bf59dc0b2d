#pragma once
// Writes a clip as a 16-bit PCM WAV file, for listening to generated sounds outside the game.

#include <string>

#include "engine/audio/AudioClip.h"

// False (logged) when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip);
