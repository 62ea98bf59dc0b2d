// What the resource list publishes into the registry at start-up: no list it names stays empty.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/Boot.h"
#include "localisation/AllLanguages.h"
#include "state/Modules.h"

namespace {
// Boots a headless world and checks what the boot leaves in the shared Modules and AllLanguages
// lists: their sizes, that pictures are not null, and which fonts belong to which language. The
// fixture resets Modules, boots and runs one frame before a test body reads anything. The waiting
// label test stays outside the fixture because it has to choose the language between the reset and
// the boot, and it builds a new world for each language.
struct Resources : ::testing::Test {
  World world;
  void SetUp() override {
    Modules::ResetAll();
    Boot();
  }
  // A failed ASSERT returns from this helper alone, so booting stays the last step of SetUp; gtest
  // then skips the test body.
  void Boot() {
    CommandLine options;
    options.headless = true;
    std::string error;
    ASSERT_TRUE(BootGame(world, options, error)) << error;
    world.Frame(1.0f / 60);
  }
  // The world is a member and is destroyed only after this call, so the reset runs while its
  // objects still exist.
  void TearDown() override { Modules::ResetAll(); }
};

TEST_F(Resources, EveryPictureListIsFilled) {
  ASSERT_EQ(Modules::listIconItem.size(), 6u) << "one per timer panel icon number";
  // The size check is fatal because entries 3 and 4 are indexed below.
  ASSERT_EQ(Modules::listIconBonus.size(), 5u) << "one per reward kind";
  for (const SpritePtr& icon : Modules::listIconItem) EXPECT_NE(icon, nullptr);
  for (const SpritePtr& icon : Modules::listIconBonus) EXPECT_NE(icon, nullptr);
  EXPECT_NE(Modules::iconHeadStart, nullptr);
  EXPECT_NE(Modules::iconScoreBooster, nullptr);
  EXPECT_NE(Modules::iconAvatarNull, nullptr);
  // The in-run head-start button and the head-start reward show the same picture.
  EXPECT_EQ(Modules::listIconBonus[3], Modules::iconHeadStart);
  EXPECT_EQ(Modules::listIconBonus[4], Modules::iconScoreBooster);
}

TEST_F(Resources, MissionAndChallengeKindsAreFilled) {
  ASSERT_FALSE(Modules::listMissions.empty());
  for (const ListMissionsClass& kind : Modules::listMissions) EXPECT_NE(kind.icon, nullptr);
  ASSERT_EQ(Modules::listChallenge.size(), 26u);
  for (const ListChallengeClass& letter : Modules::listChallenge) {
    EXPECT_EQ(letter.value.size(), 1u);
    EXPECT_NE(letter.icon, nullptr) << letter.value;
  }
  EXPECT_EQ(Modules::listChallenge.front().value, "A");
}

TEST(ResourcesWaitingLabel, ShowsWaitAMomentInTheCurrentLanguageAndItsBodyFont) {
  for (int language : {0, 1, 6, 7}) {
    SCOPED_TRACE(language);
    Modules::ResetAll();
    // Set after the reset, so that the reset cannot undo it, and before the boot, whose label is
    // compared below.
    Modules::indexLanguage = language;
    {
      // The inner scope destroys this world before the next pass resets Modules and boots another.
      World world;
      CommandLine options;
      options.headless = true;
      std::string error;
      ASSERT_TRUE(BootGame(world, options, error)) << error;
      world.Frame(1.0f / 60);
      GameObject* found = GameObject::Find("TextWaitMoment");
      ASSERT_NE(found, nullptr);
      Label* label = found->GetComponent<Label>();
      const std::string& expected =
          AllLanguages::Text(AllLanguages::Texts().menuWaitMoment, language);
      // Without this, an empty table entry would match an empty label and the test would pass.
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(label->text, expected);
      EXPECT_EQ(label->font, AllLanguages::FontB(language));
    }
  }
  EXPECT_EQ(AllLanguages::Text(AllLanguages::Texts().menuWaitMoment, 0), "Wait a moment...");
  Modules::ResetAll();
}
}  // namespace

TEST_F(Resources, EveryLanguageHasItsFlagAndItsTwoFonts) {
  ASSERT_EQ(AllLanguages::listIconLang.size(), static_cast<size_t>(AllLanguages::count));
  ASSERT_EQ(AllLanguages::listFontLangA.size(), static_cast<size_t>(AllLanguages::count));
  ASSERT_EQ(AllLanguages::listFontLangB.size(), static_cast<size_t>(AllLanguages::count));
  for (int i = 0; i < AllLanguages::count; ++i) {
    size_t at = static_cast<size_t>(i);
    EXPECT_NE(AllLanguages::listIconLang[at], nullptr) << i;
    // Comparing the two pointers also catches a language with neither font, since two nulls are
    // equal.
    EXPECT_NE(AllLanguages::listFontLangA[at], AllLanguages::listFontLangB[at]) << i;
  }
  // The scripts' own faces come first: Arabic for Arabic, the Japanese face of the CJK collection.
  EXPECT_NE(AllLanguages::FontA(6)->faces[0].file.find("Arabic"), std::string::npos);
  // Languages 7, 8 and 9 take faces 0, 1 and 2, so a shifted index would show up here.
  EXPECT_NE(AllLanguages::FontB(7)->faces[0].file.find("CJK"), std::string::npos);
  EXPECT_EQ(AllLanguages::FontB(7)->faces[0].index, 0);
  EXPECT_EQ(AllLanguages::FontB(8)->faces[0].index, 1);
  EXPECT_EQ(AllLanguages::FontB(9)->faces[0].index, 2);
  EXPECT_EQ(AllLanguages::listIconLang[7]->name, "flag-jp");
}
