// The saved progress across launches: the start-up load, the save operations and their formats,
// the language pick, the day and version changes, the launch counter and the date stamps.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

#include "engine/app/Device.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "state/LoadDataGame.h"
#include "state/Modules.h"
#include "state/SaveLoadData.h"
#include "state/SaveSeams.h"
#include "state/SavedKeys.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

namespace {
// Runs the saved progress through simulated launches against a real preference file. A test sets
// fields in Modules, calls their save operations and launches again; the launch resets Modules,
// reopens the file and wakes the start-up component, so what the fields hold afterwards came from
// the store or from a default. Clock, device identifier, locale and language list are all replaced
// in SetUp, which makes the day, the key and the language pick predictable. These are
// process-wide, so TearDown undoes them.
const std::vector<std::string> kCodes = {"EN", "RU", "FR", "DE", "ES", "PT",
                                         "SA", "JP", "KR", "CN", "VN"};
// The last field is the day of the week with Sunday as 0, so 6 is a Saturday.
constexpr DateTime kToday{2026, 3, 7, 12, 30, 0, 6};

class SavedProgress : public ::testing::Test {
 protected:
  TempDir dir;
  World world;
  // Built from dir, so it has to be declared after it: members are initialised in the order of
  // declaration.
  std::string path = dir.File("preferences.db");

  void SetUp() override {
    Modules::ResetAll();
    // The checked copies are sealed with a key taken from this identifier. It has to stay the same
    // between launches, or the saved values would fail their check.
    Device::uniqueIdentifierOverride = "Tester01";
    // The "C" locale matches no language in the list, so the device does not override a saved
    // language unless a test sets another locale.
    SetDeviceLanguage("C");
    DateTime::SetNowForTests(kToday);
    // An index outside the list gives an empty code instead of reading past the end.
    SaveSeams::languageCode = [](int i) {
      return i >= 0 && i < static_cast<int>(kCodes.size()) ? kCodes[i] : "";
    };
    SaveSeams::languageSupported = [](int i) { return i != 10; };  // Vietnamese withheld
    SaveSeams::noNameText = [](int i) { return "No name " + kCodes[i]; };
    PreferenceStore::OpenShared(path);
  }
  void TearDown() override {
    Device::uniqueIdentifierOverride.clear();
    DateTime::SetNowForTests(std::nullopt);
    SaveSeams::languageCode = nullptr;
    SaveSeams::languageSupported = nullptr;
    SaveSeams::noNameText = nullptr;
    unsetenv("LC_ALL");
    SaveLoadData::khoaBiMat = std::string(SaveLoadData::kDefaultKey);
    // Moves the shared store off the temporary file before dir is destroyed with the fixture.
    PreferenceStore::OpenShared(":memory:");
  }
  static void SetDeviceLanguage(const char* locale) { setenv("LC_ALL", locale, 1); }
  // A new launch: the registry back to its defaults, the store read again from its file, the
  // start-up component woken.
  void Launch() {
    // Without this reset a field could pass a test by still holding what was set before the
    // launch.
    Modules::ResetAll();
    PreferenceStore::OpenShared(path);
    // Adding the component runs the load at once, so callers can read Modules straight after.
    GameObject::Create("LoadDataGame")->AddComponent<LoadDataGame>();
  }
  PreferenceStore& store() { return PreferenceStore::Shared(); }
  std::string Checked(const char* key) { return SaveLoadData::LoadData(key, true); }
};
}  // namespace

TEST_F(SavedProgress, AFirstLaunchStartsFromTheDefaultsAndStampsTheDay) {
  using M = Modules;
  Launch();
  EXPECT_EQ(M::totalCoin, 0);
  EXPECT_EQ(M::totalKey, 0);
  EXPECT_EQ(M::totalSkis, 5);
  EXPECT_EQ(M::totalHeadStart, 3);
  EXPECT_EQ(M::totalScoreBooster, 0);
  EXPECT_EQ(M::totalScore, 100);
  EXPECT_EQ(M::listHeroUnlock, std::vector<std::string>{"001"});
  EXPECT_EQ(M::codeSkisUse, "001");
  EXPECT_EQ(M::valueSensitivity, 60);
  EXPECT_EQ(M::curvedWorld, 1);
  EXPECT_EQ(M::gameGuide, "YES");
  EXPECT_EQ(M::indexLanguage, 0);
  EXPECT_EQ(M::fbName, "No name EN");
  EXPECT_TRUE(M::newMissions && M::newChallenge);
  // Day, month and year are joined without leading zeros.
  EXPECT_EQ(Checked("SaveOldDay"), "7;3;2026");
  EXPECT_EQ(Checked("SaveCheckInviteFB"), "5000");
  EXPECT_EQ(store().GetInt("SaveVersionCode"), 2);
  EXPECT_EQ(store().GetInt("SaveTotalUseGame"), 1);
  for (const char* prefix : {"GetSkis", "GetKey"}) {
    EXPECT_EQ(store().GetInt(std::string(prefix) + "Year"), 2026);
    EXPECT_EQ(store().GetInt(std::string(prefix) + "Minute"), 30);
  }
  EXPECT_EQ(M::namePlayOnline.substr(0, 4), "Play");
  EXPECT_EQ(M::nameRoomOnline.substr(0, 4), "Room");
  EXPECT_EQ(store().HasKey("NetworkNamePlay"), false) << "a generated name is not saved";
}

TEST_F(SavedProgress, EverySavedValueComesBackAtTheNextLaunchInItsFormat) {
  using M = Modules;
  // set fills the fields, save runs one save operation, stored is the text expected under key, and
  // loaded looks at the fields after the next launch. An empty stored skips the text comparison,
  // as for the two names that are kept in escaped form.
  struct Case {
    const char* key;
    std::function<void()> set, save;
    std::string stored;
    std::function<bool()> loaded;
  };
  // The rows also fix the rounding and limits. Totals are held between 0 and 999999999, and the
  // score is rounded, 1234.6 to 1235. Track points are kept as whole thousandths: -2.5 becomes
  // -2500, and 3.1416 becomes 3142, which loads as 3.142.
  const std::vector<Case> cases = {
      {"SaveScore", [] { M::totalScore = 1234.6f; }, M::SaveScore, "1235",
       [] { return M::totalScore == 1235; }},
      {"SaveCoin", [] { M::totalCoin = 4321; }, M::SaveCoin, "4321",
       [] { return M::totalCoin == 4321; }},
      {"SaveKey", [] { M::totalKey = -25; }, M::SaveKey, "0",  // a negative total saves as 0
       [] { return M::totalKey == 0; }},
      {"SaveSkis", [] { M::totalSkis = 2'000'000'000; }, M::SaveSkis, "999999999",
       [] { return M::totalSkis == 999'999'999; }},
      {"SaveHeadStart", [] { M::totalHeadStart = 7; }, M::SaveHeadStart, "7",
       [] { return M::totalHeadStart == 7; }},
      {"SaveBodyHero", [] { M::codeHeroUse = "004"; }, M::SaveBodyHero, "004",
       [] { return M::codeHeroUse == "004"; }},
      {"SaveLevelMagnet", [] { M::levelUpgradeMagnet = 6; }, M::SaveLevelMagnet, "6",
       [] { return M::levelUpgradeMagnet == 6; }},
      {"SaveHeroUnlock",
       [] {
         // The empty entry has to survive as two separators in a row, so that the list still has
         // four entries after loading.
         M::listHeroUnlock = {"001", "002", "", "005"};
       },
       M::SaveListHeroUnlock, "001;002;;005",
       [] {
         return M::listHeroUnlock == std::vector<std::string>{"001", "002", "", "005"};
       }},
      {"SaveRateGame", [] { M::clickRate = 1; }, M::SaveRateGame, "1",
       [] { return M::clickRate == 1; }},
      {"SavePointRunTerrain", [] { M::pointRunTerrain = -2.5f; }, M::SavePointRunTerrain, "-2500",
       [] { return M::pointRunTerrain == -2.5f; }},
      {"SavePointHeroTerrain", [] { M::pointHeroTerrain = 3.1416f; }, M::SavePointHeroTerrain,
       "3142", [] { return M::pointHeroTerrain == 3.142f; }},
      {"SaveCodeRunTerrain", [] { M::listCodeTerrain = "A00;B03;C11"; }, M::SaveCodeRunTerrain,
       "A00;B03;C11", [] { return M::listCodeTerrain == "A00;B03;C11"; }},
      {"SaveGameGuide", [] { M::gameGuide = "NO"; }, M::SaveGameGuide, "NO",
       [] { return M::gameGuide == "NO"; }},
      {"SaveDataMissionsOld", [] { M::dataMissionsOld = "2,0,5,1;3"; }, M::SaveDataMissionsOld,
       "2,0,5,1;3", [] { return M::dataMissionsOld == "2,0,5,1;3"; }},
      {"NetworkNamePlay", [] { M::namePlayOnline = "Zoë the Runner"; }, M::SaveNetworkNamePlay, "",
       [] { return M::namePlayOnline == "Zoë the Runner"; }},
      {"NetworkNameRoom", [] { M::nameRoomOnline = "غرفة ١"; }, M::SaveNetworkNameRoom, "",
       [] { return M::nameRoomOnline == "غرفة ١"; }},
      {"SaveBonusWinFirst", [] { M::bonusFirst = 1, M::bonusWin = 0, M::totalWin = 4; },
       M::SaveBonusWinFirst, "1;0;4",
       [] { return M::bonusFirst == 1 && M::bonusWin == 0 && M::totalWin == 4; }},
  };
  Launch();
  // All rows are saved before the one launch below, so a save that overwrote another row's value
  // would show up there.
  for (const Case& c : cases) {
    c.set();
    c.save();
    if (!c.stored.empty()) {
      EXPECT_EQ(store().GetString(c.key), c.stored) << c.key;
    }
  }
  Launch();
  for (const Case& c : cases) EXPECT_TRUE(c.loaded()) << c.key;
}

TEST_F(SavedProgress, AValueThatFailsItsCheckFallsBackAloneToItsDefault) {
  using M = Modules;
  Launch();
  M::totalKey = 40;
  M::totalCoin = 900;
  M::SaveKey();
  M::SaveCoin();
  // With its copy gone the value 40 can no longer be confirmed, and the total goes back to 0.
  store().DeleteKey("SaveKeymh");
  SaveLoadData::SaveData("SaveSkis", "12x", true);  // checks, but is no number
  // Puts the deletion into the file that Launch reopens.
  store().Flush();
  {
    // Records only around the launch. Two values are bad, yet one warning is expected.
    LogRecorder log;
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  }
  EXPECT_EQ(M::totalKey, 0);
  EXPECT_EQ(M::totalSkis, 5);
  EXPECT_EQ(M::totalCoin, 900);
  // A stray negative (from an older build) reloads as 0, not as a larger negative.
  SaveLoadData::SaveData("SaveCoin", "-25", true);
  // The copy matches this time, so it is the limit applied on loading that turns -25 into 0.
  Launch();
  EXPECT_EQ(M::totalCoin, 0);
}

TEST_F(SavedProgress, TheDeviceLanguageIsPickedOnceWhenTheGameOffersIt) {
  using M = Modules;
  struct Case {
    const char* locale;
    const char* savedCode;  // "SaveSetLanguage" before the launch; nullptr: none
    int index;
    std::string checkLanguage, setLanguage;
  };
  // A device language that the game offers wins over a saved code on the first pick: "ja_JP"
  // replaces "FR" with "JP". The pick is then marked by "0" in SaveCheckLanguage, which stays
  // empty when nothing was picked.
  const std::vector<Case> cases = {
      {"de_DE.UTF-8", nullptr, 3, "0", "DE"},
      {"ja_JP", "FR", 7, "0", "JP"},
      {"en_US.UTF-8", "FR", 2, "", "FR"},  // English maps to "US": no language has it
      {"vi_VN", nullptr, 0, "", ""},       // withheld: tried again at the next launch
      {"C", "XX", 0, "", "XX"},            // a code no language has gives the first
      {"C", "VN", 4, "", "VN"},            // a withheld language keeps the index before the load
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    SaveLoadData::DeleteAllVar();
    // The counter and the version were deleted with the rest. Setting them makes this load neither
    // a first launch nor a new build.
    store().SetInt("SaveTotalUseGame", 1);
    store().SetInt("SaveVersionCode", 2);
    // The saved code has to be sealed with the key the load will use, or it would fail its check
    // and read as absent.
    SaveLoadData::khoaBiMat = SaveLoadData::KeyOfDevice("Tester01");
    if (c.savedCode) SaveLoadData::SaveData("SaveSetLanguage", c.savedCode, true);
    SetDeviceLanguage(c.locale);
    Modules::ResetAll();
    // Launch() is not used here because its reset would wipe this index. Starting from 4 separates
    // a fall back to the first language, which gives 0, from an index left alone, which stays 4.
    M::indexLanguage = 4;  // the index before the load
    PreferenceStore::OpenShared(path);
    M::LoadDataSave();
    EXPECT_EQ(M::indexLanguage, c.index);
    EXPECT_EQ(Checked("SaveCheckLanguage"), c.checkLanguage);
    EXPECT_EQ(Checked("SaveSetLanguage"), c.setLanguage);
  }
  // Picked once, the language is no longer taken from the device.
  SaveLoadData::DeleteAllVar();
  SetDeviceLanguage("de_DE");
  Launch();
  // French is offered as well, at index 2, so only the earlier pick can keep the index at 3.
  SetDeviceLanguage("fr_FR");
  Launch();
  EXPECT_EQ(M::indexLanguage, 3);
}

TEST_F(SavedProgress, ASecondLaunchOnTheSameDayKeepsTheDayAndANewDayResetsIt) {
  using M = Modules;
  Launch();
  M::coinMaxInvite = 300;
  M::SaveCheckInviteFB();
  // Almost twelve hours later but on the same date, so the lowered invite value of 300 must stay.
  DateTime::SetNowForTests(DateTime{2026, 3, 7, 23, 59, 0, 6});
  Launch();
  EXPECT_FALSE(M::newMissions || M::newChallenge);
  EXPECT_EQ(M::coinMaxInvite, 300);
  // Two minutes after the previous launch. The date decides the reset, not the time that has
  // passed.
  DateTime::SetNowForTests(DateTime{2026, 3, 8, 0, 1, 0, 0});
  Launch();
  EXPECT_TRUE(M::newMissions && M::newChallenge);
  EXPECT_EQ(M::coinMaxInvite, 5000);
  EXPECT_EQ(Checked("SaveOldDay"), "8;3;2026");
  EXPECT_EQ(Checked("SaveCheckInviteFB"), "5000");
}

TEST_F(SavedProgress, ANewBuildDropsTheTrackPositionOnceAndTheLaunchCounterStopsAt1000) {
  using M = Modules;
  Launch();
  M::indexTypeTerrain = 2;
  M::indexRunTerrain = 14;
  M::pointRunTerrain = 12.5f;
  M::pointHeroTerrain = 0.25f;
  M::listCodeTerrain = "A01;A02";
  M::SaveIndexTypeTerrain();
  M::SaveIndexRunTerrain();
  M::SavePointRunTerrain();
  M::SavePointHeroTerrain();
  M::SaveCodeRunTerrain();
  // The stored version still matches the build, so this launch keeps the track position.
  Launch();
  EXPECT_EQ(M::indexRunTerrain, 14);
  // Makes the file look as if another build had written it. The counter is put one below its
  // limit, so the next launch reaches 1000 and the one after must stay there.
  store().SetInt("SaveVersionCode", 1);
  store().SetInt("SaveTotalUseGame", 999);
  store().Flush();
  Launch();
  EXPECT_EQ(M::indexTypeTerrain, 0);
  EXPECT_EQ(M::indexRunTerrain, 0);
  EXPECT_EQ(M::pointRunTerrain, 0);
  EXPECT_EQ(M::listCodeTerrain, "");
  EXPECT_EQ(M::pointHeroTerrain, 0.25f) << "the runner's height stays";
  // The checked copy has to go together with its value.
  EXPECT_FALSE(store().HasKey("SaveCodeRunTerrainmh"));
  EXPECT_EQ(store().GetInt("SaveVersionCode"), 2);
  EXPECT_EQ(M::totalUseGame, 1000);
  // The launch above stored version 2 again, so a position saved from now on must survive.
  M::indexRunTerrain = 3;
  M::SaveIndexRunTerrain();
  Launch();
  EXPECT_EQ(M::indexRunTerrain, 3) << "dropped once only";
  EXPECT_EQ(store().GetInt("SaveTotalUseGame"), 1000);
}

TEST_F(SavedProgress, SettingsAreSavedTogetherAndComeBack) {
  using M = Modules;
  Launch();
  M::indexLanguage = 9;
  M::volumeBackground = 0;
  M::reducedEffect = 1;
  M::valueSensitivity = 85;
  M::curvedWorld = 0;
  M::SaveSettingValue();
  // The language is stored by its code rather than its index: entry 9 of the list is "CN".
  EXPECT_EQ(Checked("SaveSetLanguage"), "CN");
  EXPECT_EQ(Checked("SaveSkyEffect"), "0");
  Launch();
  EXPECT_EQ(M::indexLanguage, 9);
  EXPECT_EQ(M::volumeBackground, 0);
  // Not changed by this test, so it comes back as its default.
  EXPECT_EQ(M::volumeAction, 1);
  EXPECT_EQ(M::reducedEffect, 1);
  EXPECT_EQ(M::valueSensitivity, 85);
  EXPECT_EQ(M::curvedWorld, 0);
}

TEST_F(SavedProgress, RaceNamesWithNothingToShowAreGenerated) {
  using M = Modules;
  // Both names pass their check, since they are saved with a valid copy. They are replaced because
  // they hold nothing visible.
  for (const char* name : {"", "   "}) {
    SaveLoadData::SaveData("NetworkNamePlay", name, true);
    Launch();
    // "Play" and at least one digit make five characters. Stopping here keeps stoi from being
    // given an empty string, on which it throws.
    ASSERT_GE(M::namePlayOnline.size(), 5u) << '"' << name << '"';
    EXPECT_EQ(M::namePlayOnline.substr(0, 4), "Play");
    int number = std::stoi(M::namePlayOnline.substr(4));
    EXPECT_TRUE(number >= 0 && number <= 999);
  }
}

TEST_F(SavedProgress, AnImpossibleOrFutureDateStampReadsAsNow) {
  struct Case {
    const char* name;
    // Held in 64 bits so that a row can go beyond the int range: 2^40 cut to 32 bits would turn
    // into 0.
    std::vector<int64_t> parts;  // year … second; fewer parts leave the rest absent
    DateTime expected;
  };
  const DateTime now = kToday;
  // One bad part rejects the whole stamp, so a minute of -1 gives the present moment and not a
  // corrected time. Missing parts are filled in before the weekday is worked out: 2025 alone
  // becomes 7 March 2025, a Friday, hence 5.
  const std::vector<Case> cases = {
      {"past", {2026, 2, 28, 23, 5, 9}, {2026, 2, 28, 23, 5, 9, 6}},
      {"leap day", {2024, 2, 29, 0, 0, 0}, {2024, 2, 29, 0, 0, 0, 4}},
      {"absent parts are now's", {2025}, {2025, 3, 7, 12, 30, 0, 5}},
      {"day 31 of April", {2025, 4, 31, 10, 0, 0}, now},
      {"29 February of a common year", {2025, 2, 29, 10, 0, 0}, now},
      {"month 13", {2025, 13, 1, 0, 0, 0}, now},
      {"hour 25", {2025, 1, 1, 25, 0, 0}, now},
      {"negative minute", {2025, 1, 1, 1, -1, 0}, now},
      {"beyond 32 bits", {int64_t{1} << 40, 1, 1, 0, 0, 0}, now},
      {"a second ahead", {2026, 3, 7, 12, 30, 1}, now},
      {"next year", {2027, 1, 1, 0, 0, 0}, now},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Parts left by the previous row would otherwise stand in for the ones this row leaves absent.
    SaveLoadData::DeleteAllVar();
    for (size_t i = 0; i < c.parts.size(); ++i)
      store().SetInt("GetKey" + std::string(kDateStampParts[i]), c.parts[i]);
    DateTime got = Modules::LoadOldDateTime("GetKey");
    const DateTime& e = c.expected;
    // Compared as lists, so a failure prints all the fields. The weekday is included although the
    // rows do not store it.
    EXPECT_EQ(std::vector<int>(
                  {got.year, got.month, got.day, got.hour, got.minute, got.second, got.dayOfWeek}),
              std::vector<int>({e.year, e.month, e.day, e.hour, e.minute, e.second, e.dayOfWeek}));
  }
  Modules::SaveNewDateTime("GetSkis");
  EXPECT_EQ(store().GetInt("GetSkisDay"), 7);
  // SaveNewDateTime writes the stamp through to the file itself, so its caller need not flush.
  EXPECT_FALSE(store().pendingChanges()) << "flushed";
}
