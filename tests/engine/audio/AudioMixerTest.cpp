/*
 * Checks the mixer by listening to its output: clips with a known tone are played, mixed into a
 * buffer, and the strength of single frequencies is measured. Mixing also moves time on, so the
 * length of each mixed stretch decides which voices have ended by the next check. Other tests
 * cover voice stealing, clipping and moving on without mixing. No audio device is involved.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "tests/engine/audio/ToneAnalysis.h"

namespace {

constexpr int Rate = 44100;

// Returns interleaved stereo, two floats per frame: 0.5 s gives 22050 frames and 44100 floats.
// Each call carries on where the last one stopped, so calls in a row hear consecutive stretches of
// time.
std::vector<float> MixFor(AudioMixer& mixer, float seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * Rate) * 2);
  mixer.Mix(out.data(), static_cast<int>(out.size() / 2));
  return out;
}

// The expected tone is 440 Hz times the pitch, whatever the rate of the clip. A clip at 22050 Hz
// must be read at half a sample per output frame, or it would sound an octave too high.
struct PitchCase {
  float pitch;
  int clipRate;
  double expectedHz;
};

class MixerPitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitchTest, PitchResamplesTheTone) {
  const PitchCase c = GetParam();
  AudioMixer mixer(Rate);
  mixer.Play(SineClip(440, 2.0f, c.clipRate), 1, c.pitch, false);
  std::vector<float> out = MixFor(mixer, 0.5f);
  double wanted = Strength(out, Rate, c.expectedHz);
  // SineClip has amplitude 0.5, which Strength reads as about 0.25, so 0.2 means nearly the full
  // tone came through.
  EXPECT_GT(wanted, 0.2);
  for (double other : {440.0, 660.0, 880.0, 220.0})
    if (other != c.expectedHz) {
      EXPECT_LT(Strength(out, Rate, other), wanted / 10) << other << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Pitches, MixerPitchTest,
                         ::testing::Values(PitchCase{1.5f, Rate, 660}, PitchCase{1.0f, Rate, 440},
                                           PitchCase{1.0f, 22050,
                                                     440},  // a clip at half the output rate
                                           PitchCase{0.5f, Rate, 220}));

TEST(AudioMixerTest, OneShotEndsAfterItsLengthOverPitchAndALoopCarriesOn) {
  AudioMixer mixer(Rate);
  // At pitch 2 the 0.5 s clip lasts 0.25 s. The checks sit just before and just after that, at
  // 0.24 s and 0.26 s.
  VoiceId shot = mixer.Play(SineClip(440, 0.5f), 1, 2.0f, false);
  // 0.1 s of 220 Hz is 22 whole cycles, so the loop has no break that would smear the tone.
  VoiceId music = mixer.Play(SineClip(220, 0.1f), 1, 1.0f, true);
  MixFor(mixer, 0.24f);
  EXPECT_TRUE(mixer.IsPlaying(shot));
  MixFor(mixer, 0.02f);
  EXPECT_FALSE(mixer.IsPlaying(shot));
  std::vector<float> later = MixFor(mixer, 1.0f);
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_GT(Strength(later, Rate, 220), 0.2);
  mixer.Stop(music);
  EXPECT_FALSE(mixer.IsPlaying(music));
  EXPECT_EQ(mixer.activeVoices(), 0);
}

// Headless runs move the voices on without mixing; what is heard afterwards must be the same.
TEST(AudioMixerTest, AdvancingMovesVoicesOnAsMixingDoes) {
  AudioMixer mixed(Rate), advanced(Rate);
  for (AudioMixer* m : {&mixed, &advanced}) {
    m->Play(SineClip(440, 0.5f), 1, 2.0f, false);  // ends 0.25 s in
    m->Play(SineClip(330, 0.5f), 0.5f, 1.0f, false);
    m->Play(SineClip(220, 0.1f), 0.5f, 1.3f, true);  // wraps many times
  }
  for (int i = 0; i < 20; ++i) {  // 0.3 s in frames of 1/60 s
    // 735 frames are 44100 / 60. Twenty of them make 14700, past frame 11025 where the first
    // one-shot ends, while the second one-shot and the loop still play.
    std::vector<float> dropped(2 * 735);
    mixed.Mix(dropped.data(), 735);
    advanced.Advance(735);
  }
  EXPECT_EQ(advanced.activeVoices(), 2) << "the short one-shot has ended";
  EXPECT_EQ(advanced.activeVoices(), mixed.activeVoices());
  std::vector<float> a = MixFor(mixed, 0.1f), b = MixFor(advanced, 0.1f);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-3f) << "sample " << i;
}

TEST(AudioMixerTest, SeventeenthSoundCutsTheOldestOneShotAndSparesLoopedMusic) {
  AudioMixer mixer(Rate);
  VoiceId music = mixer.Play(SineClip(110, 1.0f), 1, 1, true);
  std::vector<VoiceId> shots;
  // With the music, these fill the last free voice.
  for (int i = 0; i < AudioMixer::MaxVoices - 1; ++i)
    shots.push_back(mixer.Play(SineClip(440, 1.0f), 1, 1, false));
  EXPECT_EQ(mixer.activeVoices(), AudioMixer::MaxVoices);
  // The music is older than shots[0], so the voice to cut is picked by age among the one-shots,
  // not among all voices.
  VoiceId newest = mixer.Play(SineClip(880, 1.0f), 1, 1, false);
  ASSERT_NE(newest, 0u);
  EXPECT_TRUE(mixer.IsPlaying(newest));
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_FALSE(mixer.IsPlaying(shots[0])) << "the oldest effect gives way";
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(mixer.IsPlaying(shots[i]));
  EXPECT_EQ(mixer.activeVoices(), AudioMixer::MaxVoices);
  // The next one cut is again the oldest one-shot left, not the sound added last.
  VoiceId next = mixer.Play(SineClip(880, 1.0f), 1, 1, false);
  EXPECT_FALSE(mixer.IsPlaying(shots[1]));
  EXPECT_TRUE(mixer.IsPlaying(next));
}

TEST(AudioMixerTest, VolumesAddAndTheSumIsClipped) {
  AudioMixer mixer(Rate);
  auto loud = std::make_shared<AudioClip>();
  loud->frequency = Rate;
  // A constant level makes the sums exact: 0.6 at volume 0.5 gives 0.3, and two more at full
  // volume make 1.5, which is clipped to 1.
  loud->samples.assign(Rate, 0.6f);
  mixer.Play(loud, 0.5f, 1, false);
  std::vector<float> one = MixFor(mixer, 0.01f);
  EXPECT_NEAR(one[0], 0.3f, 1e-5f);
  mixer.Play(loud, 1, 1, false);
  mixer.Play(loud, 1, 1, false);
  std::vector<float> three = MixFor(mixer, 0.01f);
  // Samples 0 and 1 are the left and right channel of the first frame.
  EXPECT_EQ(three[0], 1.0f);
  EXPECT_EQ(three[1], 1.0f);
  // Id 0 means that no voice was started.
  EXPECT_EQ(mixer.Play(nullptr, 1, 1, false), 0u);
  EXPECT_EQ(mixer.Play(std::make_shared<AudioClip>(), 1, 1, false), 0u)
      << "an empty clip takes no voice";
}

}  // namespace
