// Writes every game sound as a WAV file into the given folder, for listening to them.

#include <cstdio>
#include <string>

#include "content/sounds/GameSounds.h"
#include "engine/audio/WavFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  int failed = 0;
  for (const AudioClipPtr& clip : GameSounds::All())
    failed += !WriteWav(std::string(argv[1]) + "/" + clip->name + ".wav", *clip);
  return failed ? 1 : 0;
}
