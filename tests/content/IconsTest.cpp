// The icons built into the game: every line of the slot table has its picture, every picture is
// a real drawing in the house style, and no two pictures are the same.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "content/icons/GameIcons.h"
#include "protocol/ScoreProtocol.h"

namespace {
int Count(const std::string& slot) {
  int n = 0;
  for (const GameIcon& icon : GameIcons::Slots()) n += icon.slot == slot;
  return n;
}

TEST(Icons, EverySlotHasItsPicture) {
  ASSERT_FALSE(GameIcons::Slots().empty());
  for (const GameIcon& icon : GameIcons::Slots()) {
    ASSERT_NE(icon.sprite, nullptr) << icon.slot << " " << icon.picture;
    ASSERT_NE(icon.sprite->texture, nullptr) << icon.picture;
  }
  // Timer panels by their six icon numbers; rewards and mission pickups by the kinds the score
  // server's records may name.
  EXPECT_EQ(Count("listIconItem"), 6);
  EXPECT_EQ(Count("listIconBonus"), ScoreProtocol::kRewardKinds);
  EXPECT_EQ(Count("iconHeadStart"), 1);
  EXPECT_EQ(Count("iconScoreBooster"), 1);
  EXPECT_EQ(Count("iconAvatarNull"), 1);
  EXPECT_EQ(Count("listIconLang"), 11) << "a flag per language";
  EXPECT_EQ(Count("listMissions"), ScoreProtocol::kMissionKinds);
  EXPECT_EQ(GameIcons::Get("no-such-icon"), nullptr);
}

TEST(Icons, ChallengeLettersAreTheAlphabetInOrder) {
  std::string letters;
  for (const GameIcon& icon : GameIcons::Slots())
    if (icon.slot == "listChallenge") {
      ASSERT_EQ(icon.value.size(), 1u) << icon.picture;
      letters += icon.value;
    }
  EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// Drawn on a clear ground, filled well over a tenth of the square, with the dark outline.
TEST(Icons, EveryPictureIsAnOutlinedDrawingOnAClearGround) {
  std::set<std::string> seen;
  for (const GameIcon& icon : GameIcons::Slots()) {
    if (!seen.insert(icon.picture).second) continue;
    const Image& image = icon.sprite->texture->image();
    // A page picture names its size ("256x72"); an icon is a square of 128.
    int w = 128, h = 128;
    if (icon.slot == "pageArt" && !icon.value.empty()) {
      ASSERT_EQ(std::sscanf(icon.value.c_str(), "%dx%d", &w, &h), 2) << icon.picture;
    }
    ASSERT_EQ(image.width, w) << icon.picture;
    ASSERT_EQ(image.height, h) << icon.picture;
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
      EXPECT_EQ(image.Pixel(x, y)[3], 0) << icon.picture << " corner " << x << "," << y;
    int opaque = 0, outline = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = image.Pixel(x, y);
        if (p[3] < 200) continue;
        ++opaque;
        if (p[0] < 50 && p[1] < 60 && p[2] > 40 && p[2] < 90) ++outline;  // the navy outline
      }
    EXPECT_GT(opaque, w * h / 10) << icon.picture;
    EXPECT_GT(outline, 300) << icon.picture;
  }
}

TEST(Icons, NoTwoPicturesAreAlike) {
  std::map<std::vector<uint8_t>, std::string> byPixels;
  for (const GameIcon& icon : GameIcons::Slots()) {
    auto [at, added] = byPixels.emplace(icon.sprite->texture->image().rgba, icon.picture);
    if (!added) {
      EXPECT_EQ(at->second, icon.picture) << "the same drawing twice";
    }
  }
}
}  // namespace
