/*
 * Holds the recipes of the game's sounds and hands out the finished clips by name. Build
 * synthesises the whole set at once from the small helpers above it, and Load puts the disk cache
 * in front of Build. All keeps a single set for the life of the process, which Get searches. The
 * cache folder therefore has to be set before the first call to All or Get, since the choice
 * between Build and Load is made once, there.
 */
#include "content/sounds/GameSounds.h"

#include <filesystem>

#include "content/sounds/GameMusic.h"
#include "content/sounds/SoundCache.h"
#include "content/sounds/SoundRecipeKey.h"
#include "content/sounds/SoundSynth.h"
#include "engine/core/Log.h"

namespace {

using S = SoundSynth;

// Near-instant attack, then a quick fall to the sustain level; the defaults suit short blips.
Envelope Pluck(float decay = 0.08f, float sustain = 0.4f, float release = 0.04f) {
  return {0.003f, decay, sustain, release};
}

Tone T(Wave wave, float from, float to, float seconds, Envelope env = Pluck(), float volume = 1) {
  Tone t;
  t.wave = wave;
  t.startHz = from;
  t.endHz = to;
  t.seconds = seconds;
  t.envelope = env;
  t.volume = volume;
  return t;
}

// The frequency of 1 is not heard, as noise has no pitch. Bursts of equal length therefore share
// the same random run and differ by filter and envelope.
Tone NoiseBurst(float seconds, float lowpass, Envelope env = Pluck(0.05f, 0.3f, 0.1f)) {
  Tone t = T(Wave::Noise, 1, 1, seconds, env);
  t.lowpass = lowpass;
  return t;
}

// Notes played one after another, each step seconds apart.
Samples Arpeggio(const std::vector<int>& notes, float step, Wave wave, float noteSeconds) {
  // Starts empty and grows with each note. Notes may outlast the step and overlap: three notes of
  // 0.1 s at steps of 0.06 s last 0.22 s in all.
  Samples out;
  for (size_t i = 0; i < notes.size(); ++i) {
    float hz = S::Note(notes[i]);
    S::MixInto(out, S::Render(T(wave, hz, hz, noteSeconds)), step * static_cast<float>(i));
  }
  return out;
}

// Pairs are samples and their start in seconds. The result is as long as the part that ends last;
// an empty list gives no samples.
Samples Mix(std::initializer_list<std::pair<Samples, float>> parts) {
  Samples out;
  for (const auto& [samples, offset] : parts) S::MixInto(out, samples, offset);
  return out;
}

Samples HeroVoice(int hero) {
  // A short "hey!" per hero: a buzzy rise and fall with vibrato, pitched per character.
  float base = S::Note(-12 + hero * 3);
  Tone up = T(Wave::Saw, base, base * 1.5f, 0.14f, {0.01f, 0.05f, 0.8f, 0.02f});
  up.vibratoHz = 7;
  up.vibratoDepth = 0.03f;
  up.lowpass = 0.35f;
  // The fall copies the rise's vibrato and filter and starts at the pitch where the rise ends. It
  // comes in at 0.13 s, while the rise lasts 0.14 s, so the two overlap and leave no gap.
  Tone down = up;
  down.startHz = base * 1.5f;
  down.endHz = base * 0.9f;
  down.seconds = 0.22f;
  down.envelope = {0.005f, 0.05f, 0.7f, 0.12f};
  return Mix({{S::Render(up), 0}, {S::Render(down), 0.13f}});
}

std::vector<AudioClipPtr> Build() {
  std::vector<AudioClipPtr> clips;
  // The peak sets the final loudness of a clip, because MakeClip scales the whole mix to it.
  // Volumes inside a recipe only balance its parts against each other.
  auto add = [&](std::string_view name, Samples s, float peak = 0.8f) {
    clips.push_back(S::MakeClip(name, std::move(s), peak));
  };

  add("audioButton", S::Render(T(Wave::Square, 880, 880, 0.06f)), 0.6f);
  add("audioTapPlay", Arpeggio({3, 10, 15}, 0.06f, Wave::Square, 0.1f));
  add("audioOpenBox", Mix({{S::Render(NoiseBurst(0.25f, 0.3f)), 0},
                           {Arpeggio({3, 7, 10, 15, 19}, 0.07f, Wave::Triangle, 0.25f), 0.1f}}));
  add("audioSwipeMove",
      Mix({{S::Render(NoiseBurst(0.12f, 0.15f, {0.02f, 0.03f, 0.6f, 0.06f})), 0},
           {S::Render(T(Wave::Sine, 420, 260, 0.12f)), 0}}),
      0.5f);
  add("audioSwipeUp", S::Render(T(Wave::Sine, 300, 900, 0.18f, Pluck(0.1f, 0.6f, 0.06f))), 0.6f);
  add("audioSwipeDown", S::Render(T(Wave::Sine, 700, 200, 0.18f, Pluck(0.1f, 0.6f, 0.06f))), 0.6f);
  // The 1, 1 frequencies given to a chord's tone are placeholders; Chord puts each note's own
  // frequency in their place.
  add("audioUpSkis",
      Mix({{S::Render(T(Wave::Square, 200, 800, 0.25f)), 0},
           {S::Chord({S::Note(3), S::Note(7), S::Note(10)}, T(Wave::Triangle, 1, 1, 0.3f)),
            0.2f}}));
  add("audioCollider", Mix({{S::Render(NoiseBurst(0.15f, 0.08f)), 0},
                            {S::Render(T(Wave::Sine, 130, 55, 0.18f)), 0}}));
  add("audioColliderDie",
      Mix({{S::Render(NoiseBurst(0.6f, 0.12f, Pluck(0.2f, 0.4f, 0.3f))), 0},
           {S::Render(T(Wave::Saw, 300, 50, 0.6f, Pluck(0.2f, 0.5f, 0.2f))), 0}}));
  add("audioSurprise", Arpeggio({3, 7, 10, 15}, 0.08f, Wave::Triangle, 0.2f));
  add("audioShowMessage", Arpeggio({10, 15}, 0.1f, Wave::Sine, 0.25f), 0.6f);
  {
    Tone rumble = NoiseBurst(1.0f, 0.05f, {0.05f, 0.2f, 0.8f, 0.3f});
    add("audioRocket",
        Mix({{S::Render(rumble), 0},
             {S::Render(T(Wave::Saw, 80, 160, 1.0f, {0.05f, 0.2f, 0.6f, 0.3f}, 0.5f)), 0}}));
  }
  {
    Tone wobble = T(Wave::Square, 330, 440, 0.5f, {0.01f, 0.1f, 0.7f, 0.15f});
    wobble.vibratoHz = 12;
    wobble.vibratoDepth = 0.08f;
    add("audioCable", S::Render(wobble), 0.6f);
  }
  {
    Tone boing = T(Wave::Sine, 150, 600, 0.35f, Pluck(0.15f, 0.5f, 0.12f));
    boing.vibratoHz = 18;
    boing.vibratoDepth = 0.06f;
    add("audioTrapoline", S::Render(boing));
  }
  add("audioBrokenGlass", Mix({{S::Render(NoiseBurst(0.4f, 0.9f, Pluck(0.08f, 0.2f, 0.25f))), 0},
                               {Arpeggio({31, 27, 34, 29}, 0.05f, Wave::Sine, 0.15f), 0.02f}}));
  add("audioParReborn",
      Mix({{S::Render(T(Wave::Triangle, 220, 880, 0.8f, {0.1f, 0.2f, 0.7f, 0.3f})), 0},
           {S::Chord({S::Note(3), S::Note(7), S::Note(10), S::Note(15)}, T(Wave::Sine, 1, 1, 0.6f)),
            0.3f}}));
  add("audioParColSkis",
      Mix({{S::Render(NoiseBurst(0.15f, 0.6f)), 0},
           {S::Render(T(Wave::Square, 1200, 1600, 0.08f)), 0}}),
      0.6f);
  add("audioBonusText",
      Mix({{Arpeggio({3, 7, 10}, 0.08f, Wave::Square, 0.12f), 0},
           {S::Chord({S::Note(15), S::Note(19), S::Note(22)}, T(Wave::Square, 1, 1, 0.35f)),
            0.24f}}));
  add("audioEatBonusBox", Arpeggio({10, 15, 19, 22}, 0.05f, Wave::Square, 0.1f));
  // Notes of 0.15 s start 0.18 s apart, which leaves a short silence between them.
  add("audioPoStart",
      Mix({{S::Render(T(Wave::Square, 988, 988, 0.15f)), 0},
           {S::Render(T(Wave::Square, 784, 784, 0.15f)), 0.18f},
           {S::Render(T(Wave::Square, 988, 988, 0.25f)), 0.36f}}),
      0.6f);
  add("audioPoNear", Arpeggio({-9, -5}, 0.12f, Wave::Saw, 0.15f), 0.6f);
  add("audioPoFar", Arpeggio({7, 3}, 0.12f, Wave::Triangle, 0.15f), 0.6f);
  // These pitches are plain frequencies in Hz, unlike the other chords, which count semitones
  // through Note.
  add("audioHorn", S::Chord({311, 370, 466}, T(Wave::Saw, 1, 1, 0.9f, {0.04f, 0.1f, 0.85f, 0.2f})));
  // The second, higher note enters at 0.055 s, just before the first ends at 0.06 s, so the pickup
  // sounds as one chime.
  add("EatCoin",
      Mix({{S::Render(T(Wave::Square, 988, 988, 0.06f, Pluck(0.02f, 0.8f, 0.01f))), 0},
           {S::Render(T(Wave::Square, 1319, 1319, 0.2f, Pluck(0.05f, 0.5f, 0.12f))), 0.055f}}),
      0.5f);
  add("EatItem", Arpeggio({15, 19, 22, 27}, 0.04f, Wave::Triangle, 0.12f));
  {
    // A depth of 0.2 swings the pitch between 480 and 720 Hz, eight times a second, which makes
    // the siren.
    Tone alarm = T(Wave::Square, 600, 600, 0.4f, {0.01f, 0.05f, 0.8f, 0.08f});
    alarm.vibratoHz = 8;
    alarm.vibratoDepth = 0.2f;
    add("audioViewEnemy", S::Render(alarm), 0.6f);
  }
  for (int hero = 0; hero < 7; ++hero) add("audioHero" + std::to_string(hero), HeroVoice(hero));
  // Music peaks lower than every effect above, so effects stay audible over it.
  add("audioBackgrond", GameMusic::Background(), 0.45f);
  add("audioRoadBonus", GameMusic::BonusRoad(), 0.45f);
  return clips;
}

// A function-local static is created on first use, so it can be set at any point of start-up.
std::string& CacheFolder() {
  static std::string folder;
  return folder;
}

// Caches of earlier recipes are of no more use; only files named as this build names its own go.
void RemoveOtherCaches(const std::string& folder, const std::string& kept) {
  const std::string ours = std::filesystem::path(kept).filename().string();
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // A name has to match in length, prefix and ending, so other files in the data directory stay.
    // The current cache is excluded by the last test.
    bool cache = name.size() == ours.size() && name.rfind("sounds-", 0) == 0 &&
                 name.ends_with(".cache") && name != ours;
    if (cache) std::filesystem::remove(entry.path(), error);
  }
}
}  // namespace

// Has no effect on the set All returns once that set exists.
void GameSounds::SetCacheFolder(std::string folder) {
  CacheFolder() = std::move(folder);
}

std::string GameSounds::CachePath(const std::string& folder) {
  return folder + "/sounds-" + kSoundRecipeKey + ".cache";
}

// Falls back to Build whenever Read refuses the file. A failed write costs only the next launch's
// time: the clips are returned all the same, and older caches are removed only after the new one
// is in place.
std::vector<AudioClipPtr> GameSounds::Load(const std::string& folder) {
  const std::string path = CachePath(folder);
  std::vector<AudioClipPtr> clips;
  std::string refusal;
  if (SoundCache::Read(path, kSoundRecipeKey, clips, refusal)) return clips;
  // A missing file is the normal case of a first launch, so only a file that exists and was
  // refused is worth a warning.
  if (std::filesystem::exists(path)) Log::Warning("sound cache " + path + " refused: " + refusal);
  clips = Build();
  if (SoundCache::Write(path, kSoundRecipeKey, clips)) {
    RemoveOtherCaches(folder, path);
    Log::Info("sounds synthesised and kept in " + path);
  }
  return clips;
}

const std::vector<AudioClipPtr>& GameSounds::All() {
  // Initialised once, on the first call, which pays for the whole synthesis or the read of the
  // cache.
  static const std::vector<AudioClipPtr> clips =
      CacheFolder().empty() ? Build() : Load(CacheFolder());
  return clips;
}

// A plain search by exact name; the first call may build the entire set. The returned pointer
// shares the clip with the set, so a change to its samples would reach every user.
AudioClipPtr GameSounds::Get(std::string_view name) {
  for (const AudioClipPtr& c : All())
    if (c->name == name) return c;
  Log::Warning("no game sound named " + std::string(name));
  return nullptr;
}

bool GameSounds::IsMusic(std::string_view name) {
  return name == "audioBackgrond" || name == "audioRoadBonus";
}
