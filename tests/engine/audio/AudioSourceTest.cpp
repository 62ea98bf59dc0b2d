/*
 * Checks the component that plays clips and the system behind it, first without a device and then
 * through SDL. Without a device, World::Frame moves the sounds on and passes changed settings to
 * the playing voices, so a change is checked only after a frame. The device test runs no frames:
 * SDL pulls the mix on its own while the test sleeps, and the file it wrote is measured
 * afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/audio/ToneAnalysis.h"

namespace {

TEST(AudioSourceTest, WithoutADeviceSoundsStillEndOnTheFrameClock) {
  World world;
  auto* source = GameObject::Create("Player")->AddComponent<AudioSource>();
  source->clip = SineClip(440, 0.5f);
  source->pitch = 2;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // At pitch 2 the clip lasts 0.25 s, which is 15 frames. The checks fall after 14 and 16, one
  // frame clear of the end on either side.
  for (int i = 0; i < 14; ++i) world.Frame(1.0f / 60);  // 0.233 s
  EXPECT_TRUE(source->isPlaying());
  for (int i = 0; i < 2; ++i) world.Frame(1.0f / 60);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSourceTest, DisablingOrReplayingAPlayerCutsItsSoundAndLoopsRunOn) {
  World world;
  GameObject* camera = GameObject::Create("MainCamera");
  auto* music = camera->AddComponent<AudioSource>();
  music->clip = SineClip(220, 0.2f);
  music->loop = true;
  music->Play();
  // One second is five times the length of the clip, so only a loop can still be playing.
  for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
  EXPECT_TRUE(music->isPlaying());
  VoiceId first = music->voice();
  // Replaying starts a new voice with a new id and stops the old one, so the count below stays at
  // 1.
  music->Play();
  EXPECT_NE(music->voice(), first);
  EXPECT_EQ(AudioSystem::Of(world).activeVoices(), 1) << "a player has one sound at a time";
  camera->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  // The voice itself is gone from the mixer, not just forgotten by the component.
  EXPECT_EQ(AudioSystem::Of(world).activeVoices(), 0);
}

TEST(AudioSourceTest, PitchAndMuteChangesReachAPlayingSound) {
  World world;
  auto* source = GameObject::Create("Player")->AddComponent<AudioSource>();
  source->clip = SineClip(440, 2.0f);
  source->Play();
  // Set after Play, so the new pitch reaches the voice only with the next frame. It turns 440 Hz
  // into 660.
  source->pitch = 1.5f;
  world.Frame(1.0f / 60);
  AudioSystem& audio = AudioSystem::Of(world);
  std::vector<float> out(2 * 8192);
  audio.MixForTest(out.data(), 8192);
  EXPECT_GT(Strength(out, audio.outputRate(), 660), 0.2);
  source->mute = true;
  world.Frame(1.0f / 60);
  // The buffer still holds the loud mix from before, so a low reading also shows that mixing
  // overwrites it instead of adding to it.
  audio.MixForTest(out.data(), 8192);
  EXPECT_LT(Strength(out, audio.outputRate(), 660), 1e-4);
  EXPECT_TRUE(source->isPlaying()) << "muted sounds keep their time";
}

// The disk driver writes what the device plays to a file: the real callback path, end to end.
TEST(AudioDeviceTest, DiskDriverCarriesTheMixToTheDevice) {
  // The process id keeps test programs running side by side from writing to the same file.
  const std::string path =
      ::testing::TempDir() + "zorvane_mix_" + std::to_string(getpid()) + ".raw";
  std::remove(path.c_str());
  // SDL reads both variables when audio is opened, so they must be set before OpenDevice.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  {
    World world;
    AudioSystem& audio = AudioSystem::Of(world);
    if (!audio.OpenDevice(44100, 1024)) GTEST_SKIP() << "SDL has no disk audio driver here";
    auto* source = GameObject::Create("Player")->AddComponent<AudioSource>();
    source->clip = SineClip(440, 2.0f);
    source->pitch = 1.5f;
    source->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Closing comes before the file is read, so the device no longer writes to it.
    audio.CloseDevice();
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  // Removes the file when the test returns, also when the ASSERT below ends it early.
  struct Cleanup {
    std::string path;
    ~Cleanup() { std::remove(path.c_str()); }
  } cleanup{path};
  std::ifstream file(path, std::ios::binary);
  std::vector<float> written;
  float sample;
  while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) written.push_back(sample);
  // The device may have played silence before the sound started.
  size_t start = 0;
  while (start < written.size() && written[start] == 0) ++start;
  // Steps back to the start of a stereo frame. If the first sound is at index 2051, a right
  // sample, reading starts at 2050; otherwise Strength would take the right channel for the left.
  start -= start % 2;
  ASSERT_GT(written.size(), start + 2 * 4096);
  written = std::vector<float>(written.begin() + static_cast<long>(start),
                               written.begin() + static_cast<long>(start + 2 * 4096));
  EXPECT_GT(Strength(written, 44100, 660), 0.2);
  // The clip's own 440 Hz must be missing, which shows that the pitch was applied.
  EXPECT_LT(Strength(written, 44100, 440), 0.02);
}

}  // namespace
