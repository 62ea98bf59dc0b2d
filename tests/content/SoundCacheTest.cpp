/*
 * Sends sounds through the cache file and back, first with two tiny clips made by hand and then
 * with the game's full set. The small tests call Write and Read directly and spoil the file's
 * bytes in between, to see that a refusal gives a reason and no clips. The last test goes through
 * GameSounds::Load three times in one folder, so each load depends on the file the step before it
 * left there. Every test has its own temporary folder, and clips are compared by content, since
 * each read makes new objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/sounds/GameSounds.h"
#include "content/sounds/SoundCache.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

namespace {

// The two clips differ in what a reader could mix up: one channel with an odd number of samples
// and a set frequency, against two channels with the default frequency. The samples include both
// ends of the range, 1 and -1.
std::vector<AudioClipPtr> SmallClips() {
  auto mono = std::make_shared<AudioClip>();
  mono->name = "EatCoin";
  mono->frequency = 22050;
  mono->samples = {0.0f, 0.5f, -0.25f, 1.0f, -1.0f};
  auto stereo = std::make_shared<AudioClip>();
  stereo->name = "audioBackgrond";
  stereo->channels = 2;
  stereo->samples = {0.1f, -0.1f, 0.2f, -0.2f};
  return {mono, stereo};
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the next
// read sees all the bytes.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Order counts, and samples must be exactly equal, with no tolerance: the cache may not round
// them.
bool SameClips(const std::vector<AudioClipPtr>& a, const std::vector<AudioClipPtr>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i]->name != b[i]->name || a[i]->frequency != b[i]->frequency ||
        a[i]->channels != b[i]->channels || a[i]->samples != b[i]->samples)
      return false;
  return true;
}

TEST(SoundCacheTest, ReadsBackWhatItWrote) {
  TempDir dir;
  const std::string path = dir.File("sounds.cache");
  ASSERT_TRUE(SoundCache::Write(path, "key1", SmallClips()));
  // The file with the added suffix must be gone once a write has succeeded.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  std::vector<AudioClipPtr> clips;
  std::string refusal;
  ASSERT_TRUE(SoundCache::Read(path, "key1", clips, refusal)) << refusal;
  EXPECT_TRUE(SameClips(clips, SmallClips()));
}

TEST(SoundCacheTest, RefusesAFileThatIsCutDamagedOrNotItsOwn) {
  TempDir dir;
  const std::string path = dir.File("sounds.cache");
  ASSERT_TRUE(SoundCache::Write(path, "key1", SmallClips()));
  const std::string good = ReadAll(path);
  std::string flipped = good;
  // One bit changes and the length stays the same, so a check of the size alone would miss it.
  flipped[good.size() / 2] ^= 0x10;
  struct Case {
    const char* what;
    std::string bytes;
    const char* key;
  } cases[] = {
      {"empty", "", "key1"},
      {"cut by one byte", good.substr(0, good.size() - 1), "key1"},
      {"cut in the middle", good.substr(0, good.size() / 2), "key1"},
      {"a byte flipped", flipped, "key1"},
      {"a byte more", good + "x", "key1"},
      {"not a cache", "RIFF and then some text that is no sound cache", "key1"},
      {"made by other recipes", good, "key2"},
  };
  for (const Case& c : cases) {
    WriteAll(path, c.bytes);
    // The list starts full, so finding it empty afterwards shows that a refusal clears what the
    // caller had.
    std::vector<AudioClipPtr> clips = SmallClips();
    std::string refusal;
    EXPECT_FALSE(SoundCache::Read(path, c.key, clips, refusal)) << c.what;
    EXPECT_FALSE(refusal.empty()) << c.what;
    EXPECT_TRUE(clips.empty()) << c.what;
  }
  std::vector<AudioClipPtr> clips;
  std::string refusal;
  EXPECT_FALSE(SoundCache::Read(dir.File("missing.cache"), "key1", clips, refusal));
}

// The whole path a launch takes: made and kept, read back, refused when cut and made again.
TEST(GameSoundsCacheTest, ACutCacheIsRefusedLoggedAndTheSoundsAreMadeAgain) {
  TempDir dir;
  const std::string path = GameSounds::CachePath(dir.path);
  // This name has the form of a sound cache but another key, so the first load must delete it,
  // while the file below must be left alone.
  const std::string stale = dir.File("sounds-0123456789abcdef.cache");
  const std::string other = dir.File("progress.db");
  WriteAll(stale, "an earlier build's sounds");
  WriteAll(other, "kept");

  std::vector<AudioClipPtr> made;
  {
    // Each block has its own recorder, so its warnings are counted for one load only.
    LogRecorder log;
    made = GameSounds::Load(dir.path);
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  }
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(other));

  {
    LogRecorder log;
    EXPECT_TRUE(SameClips(GameSounds::Load(dir.path), made));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    // Equal clips alone could also have been made afresh; the missing word in the log shows they
    // came from the file.
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find("synthesised"), std::string::npos);
  }

  const std::string whole = ReadAll(path);
  // The file must be longer than 4096 bytes for this to cut anything.
  WriteAll(path, whole.substr(0, whole.size() - 4096));
  {
    LogRecorder log;
    EXPECT_TRUE(SameClips(GameSounds::Load(dir.path), made));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    for (const auto& line : log.lines)
      if (line.level == LogLevel::Warning) {
        EXPECT_NE(line.text.find("refused"), std::string::npos) << line.text;
      }
  }
  // The rebuilt file matches byte for byte, so making and writing the sounds must give the same
  // result every time.
  EXPECT_EQ(ReadAll(path), whole);
}

}  // namespace
