/*
 * Checks the game's generated sounds by their samples alone, without playing them. Clips are
 * fetched by name and measured for peak, length and the jump at the loop point, and a tone
 * rendered by the synth is measured for its frequency near both ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/sounds/GameSounds.h"
#include "content/sounds/SoundSynth.h"

namespace {

TEST(GameSoundsTest, EverySoundTheGameNamesIsBuiltAudibleAndWithinRange) {
  const char* names[] = {"audioBackgrond",   "audioRoadBonus", "audioButton",      "audioTapPlay",
                         "audioOpenBox",     "audioSwipeMove", "audioSwipeUp",     "audioSwipeDown",
                         "audioUpSkis",      "audioCollider",  "audioColliderDie", "audioSurprise",
                         "audioShowMessage", "audioRocket",    "audioCable",       "audioTrapoline",
                         "audioBrokenGlass", "audioParReborn", "audioParColSkis",  "audioBonusText",
                         "audioEatBonusBox", "audioPoStart",   "audioPoNear",      "audioPoFar",
                         "audioHorn",        "EatCoin",        "EatItem",          "audioViewEnemy",
                         "audioHero0",       "audioHero6"};
  for (const char* name : names) {
    AudioClipPtr clip = GameSounds::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    // The largest swing to either side: above 0.3 it can be heard, and up to 1 it needs no
    // clipping.
    float peak = 0;
    for (float v : clip->samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f) << name;
    EXPECT_LE(peak, 1.0f) << name;
    // Music may last up to 30 s, while an effect must stay under 1.5 s.
    float limit = GameSounds::IsMusic(name) ? 30.0f : 1.5f;
    EXPECT_GT(clip->length(), 0.03f) << name;
    EXPECT_LT(clip->length(), limit) << name;
  }
  // An unknown name gives an empty pointer.
  EXPECT_FALSE(GameSounds::Get("NoSuchSound"));
}

TEST(GameSoundsTest, MusicLoopsWithoutAClickAtItsSeam) {
  for (const char* name : {"audioBackgrond", "audioRoadBonus"}) {
    const std::vector<float>& s = GameSounds::Get(name)->samples;
    ASSERT_GT(s.size(), 1000u);
    // A loop goes from the last sample straight to the first, so their difference is the step
    // heard at the seam.
    float seam = std::fabs(s.front() - s.back());
    float typical = 0;
    // Despite its name, this ends up as the largest step between two neighbours within the clip.
    for (size_t i = 1; i < s.size(); ++i) typical = std::max(typical, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(seam, typical) << name << ": the jump at the loop point is larger than any inside";
  }
}

TEST(SoundSynthTest, SweepsGoFromStartToEndFrequency) {
  Tone t;
  t.wave = Wave::Sine;
  t.startHz = 200;
  t.endHz = 800;
  t.seconds = 1;
  t.envelope = {0, 0, 1, 0};
  Samples s = SoundSynth::Render(t);
  // Counts sign changes between neighbouring samples, with zero taken as positive. Only signs
  // matter, so the loudness of the tone has no effect.
  auto crossings = [&](size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
  };
  // The expected values follow an exponential sweep, 200 * 4^x at the fraction x of the tone. The
  // middles of the first and last tenth are x = 0.05 and 0.95, about 214 Hz and 746 Hz.
  size_t tenth = s.size() / 10;
  // Zero crossings per tenth of a second: two per cycle.
  EXPECT_NEAR(crossings(0, tenth) / 2.0 / 0.1, 200 * std::pow(4.0, 0.05), 25);
  EXPECT_NEAR(crossings(s.size() - tenth, s.size()) / 2.0 / 0.1, 200 * std::pow(4.0, 0.95), 40);
}

}  // namespace
