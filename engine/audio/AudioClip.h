#pragma once
// A sound in memory: mono or stereo float samples at a sample rate, with a readable name.

#include <memory>
#include <string>
#include <vector>

class AudioClip {
 public:
  std::string name;
  int frequency = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved when stereo, in [-1, 1]

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  float length() const { return frequency > 0 ? static_cast<float>(frames()) / frequency : 0; }
};

using AudioClipPtr = std::shared_ptr<AudioClip>;
