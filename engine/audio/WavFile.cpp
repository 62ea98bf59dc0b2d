/*
 * Writes a clip out as a 44-byte header followed by its samples, with two helpers that emit
 * integers one byte at a time, low byte first, so the machine's own byte order does not matter.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"

namespace {
void Put32(std::ofstream& f, uint32_t v) {
  char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  f.write(b, 4);
}
void Put16(std::ofstream& f, uint16_t v) {
  char b[2] = {char(v), char(v >> 8)};
  f.write(b, 2);
}
}  // namespace

bool WriteWav(const std::string& path, const AudioClip& clip) {
  std::ofstream f(path, std::ios::binary);
  if (!f) {
    Log::Warning("cannot write " + path);
    return false;
  }
  const uint32_t channels = static_cast<uint32_t>(std::max(clip.channels, 1));
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  f.write("RIFF", 4);
  // The size field leaves out the 8 bytes of the tag and itself: 44 - 8 = 36, plus the samples.
  Put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, static_cast<uint16_t>(channels));
  Put32(f, static_cast<uint32_t>(clip.frequency));
  Put32(f, static_cast<uint32_t>(clip.frequency) * channels * 2);
  Put16(f, static_cast<uint16_t>(channels * 2));
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, dataBytes);
  // Clamping first keeps the product inside int16_t: 2.0 is stored as 32767, -1.0 as -32767.
  for (float s : clip.samples)
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767)));
  if (!f) Log::Warning("writing " + path + " failed");
  return static_cast<bool>(f);
}
