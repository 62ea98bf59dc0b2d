#pragma once
// Every checked key of the saved progress, one line each, in the order the start-up load reads
// them. From this one table come the save operations of Modules (declared and defined), their
// formats, the load defaults, the fields they fill and the "saved" snapshot section.
//
//   SAVE(operation, key, format, load default, load step, field)   a key with its own save
//   SETTING(key, format, load default, load step, field)           written by SaveSettingValue
//   KEEP(key, format, load default, load step, field)              no save operation of its own
//
// A load default of nullptr is the field's value before the load. Formats (SavedFormat): number,
// a whole number 0 … kSavedNumberCap ("1"/"0" flags too); thousandths, a signed number saved as
// round(value × 1000); codeList, codes joined with ";"; text, as it stands; languageCode, the
// language index through its code; dayStamp, "day;month;year"; raceRecord, three numbers
// joined with ";".

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// clang-format off
#define ZORVANE_SAVED_KEYS(SAVE, SETTING, KEEP)                                                   \
  SAVE(SaveScore, "SaveScore", number, nullptr, totals, &Modules::totalScore)                     \
  SAVE(SaveCoin, "SaveCoin", number, "0", totals, &Modules::totalCoin)                            \
  SAVE(SaveKey, "SaveKey", number, "0", totals, &Modules::totalKey)                               \
  SAVE(SaveSkis, "SaveSkis", number, "5", totals, &Modules::totalSkis)                            \
  SAVE(SaveHeadStart, "SaveHeadStart", number, "3", totals, &Modules::totalHeadStart)             \
  SAVE(SaveScoreBooster, "SaveScoreBooster", number, "0", totals, &Modules::totalScoreBooster)    \
  SAVE(SaveBodyHero, "SaveBodyHero", text, "001", selection, &Modules::codeHeroUse)               \
  SAVE(SaveSkisHero, "SaveSkisHero", text, "001", selection, &Modules::codeSkisUse)               \
  SAVE(SaveLevelRocket, "SaveLevelRocket", number, "0", upgrades, &Modules::levelUpgradeRocket)   \
  SAVE(SaveLevelPower, "SaveLevelPower", number, "0", upgrades, &Modules::levelUpgradePower)      \
  SAVE(SaveLevelMagnet, "SaveLevelMagnet", number, "0", upgrades, &Modules::levelUpgradeMagnet)   \
  SAVE(SaveLevelXPoint, "SaveLevelXPoint", number, "0", upgrades, &Modules::levelUpgradeXPoint)   \
  SAVE(SaveLevelCable, "SaveLevelCable", number, "0", upgrades, &Modules::levelUpgradeCable)      \
  SAVE(SaveLevelSkis, "SaveLevelSkis", number, "0", upgrades, &Modules::levelUpgradeSkis)         \
  SAVE(SaveListHeroUnlock, "SaveHeroUnlock", codeList, "001", unlocks, &Modules::listHeroUnlock)  \
  SAVE(SaveListSkisUnlock, "SaveSkisUnlock", codeList, "001", unlocks, &Modules::listSkisUnlock)  \
  KEEP("SaveBonusFacebook", text, "No", facebook, &Modules::bonusFacebook)                        \
  SAVE(SaveCheckLanguage, "SaveCheckLanguage", number, "1", language, &Modules::autoCheckLang)    \
  SETTING("SaveSetLanguage", languageCode, "EN", language, &Modules::indexLanguage)               \
  SETTING("SaveSetVolumeBG", number, "1", settings, &Modules::volumeBackground)                   \
  SETTING("SaveSetVolumeAT", number, "1", settings, &Modules::volumeAction)                       \
  SETTING("SaveReducedEffect", number, "0", settings, &Modules::reducedEffect)                    \
  SETTING("SaveSkyEffect", number, "0", never, &Modules::skyEffect)                               \
  SETTING("SaveSensitivity", number, "60", settings, &Modules::valueSensitivity)                  \
  SETTING("SaveCountryEnemy", number, "1", settings, &Modules::countryEnemy)                      \
  SETTING("SaveCurvedWorld", number, "1", settings, &Modules::curvedWorld)                        \
  SETTING("SaveScoreServer", text, ZORVANE_SCORE_SERVER_URL, settings,                           \
          &Modules::scoreServerUrl)                                                               \
  SAVE(SaveRateGame, "SaveRateGame", number, "0", settings, &Modules::clickRate)                  \
  SAVE(SaveCheckInviteFB, "SaveCheckInviteFB", number, "5000", settings, &Modules::coinMaxInvite) \
  SAVE(SaveIndexTypeTerrain, "SaveIndexTypeTerrain", number, "0", track,                          \
       &Modules::indexTypeTerrain)                                                                \
  SAVE(SaveIndexRunTerrain, "SaveIndexRunTerrain", number, "0", track, &Modules::indexRunTerrain) \
  SAVE(SavePointRunTerrain, "SavePointRunTerrain", thousandths, "0", track,                       \
       &Modules::pointRunTerrain)                                                                 \
  SAVE(SavePointHeroTerrain, "SavePointHeroTerrain", thousandths, "0", track,                     \
       &Modules::pointHeroTerrain)                                                                \
  SAVE(SaveCodeRunTerrain, "SaveCodeRunTerrain", text, "", track, &Modules::listCodeTerrain)      \
  SAVE(SaveGameGuide, "SaveGameGuide", text, "YES", tutorial, &Modules::gameGuide)                \
  KEEP("SaveOldDay", dayStamp, "1;1;2000", dayChange, SavedField{})                               \
  SAVE(SaveDataMissions, "SaveDataMissions", text, "", missions, &Modules::dataMissionsUse)       \
  SAVE(SaveDataChallenge, "SaveDataChallenge", text, "", missions, &Modules::dataChallengeUse)    \
  SAVE(SaveDataMissionsOld, "SaveDataMissionsOld", text, "", missions, &Modules::dataMissionsOld) \
  SAVE(SaveDataChallengeOld, "SaveDataChallengeOld", text, "", missions,                          \
       &Modules::dataChallengeOld)                                                                \
  SAVE(SaveNetworkNamePlay, "NetworkNamePlay", text, "", raceNames, &Modules::namePlayOnline)     \
  SAVE(SaveNetworkNameRoom, "NetworkNameRoom", text, "", raceNames, &Modules::nameRoomOnline)     \
  SAVE(SaveBonusWinFirst, "SaveBonusWinFirst", raceRecord, "0;0;0", raceRecord,                   \
       RaceRecordFields())                                                                        \
  KEEP("CodeCountry", text, "", never, SavedField{})
// clang-format on

// The plain integer keys, stored without a copy.
inline constexpr std::array<std::string_view, 2> kPlainIntegerKeys = {"SaveVersionCode",
                                                                      "SaveTotalUseGame"};
// Date stamps: six plain integers under a prefix and these words.
inline constexpr std::array<std::string_view, 2> kDateStampPrefixes = {"GetSkis", "GetKey"};
inline constexpr std::array<std::string_view, 6> kDateStampParts = {"Year", "Month",  "Day",
                                                                    "Hour", "Minute", "Second"};

// Saved whole numbers stay within 0 … this (signed ones within ± this), whatever a bug or an
// overflow hands the save.
inline constexpr int kSavedNumberCap = 999'999'999;

enum class SavedFormat { number, thousandths, codeList, text, languageCode, dayStamp, raceRecord };

// The step of the start-up load that reads a key; never: not read back.
enum class LoadStep {
  never,
  totals,
  selection,
  upgrades,
  unlocks,
  facebook,
  language,
  settings,
  track,
  tutorial,
  dayChange,
  missions,
  raceNames,
  raceRecord,
};

using RaceRecordField = std::array<int*, 3>;  // bonusFirst, bonusWin, totalWin
using SavedField = std::variant<std::monostate, int*, float*, std::string*,
                                std::vector<std::string>*, RaceRecordField>;
SavedField RaceRecordFields();

struct SavedKey {
  std::string_view key;
  SavedFormat format;
  const char* loadDefault;
  LoadStep step;
  SavedField field;
  bool setting;  // written by SaveSettingValue
};

// The table above, in its order.
std::span<const SavedKey> SavedKeys();
// The row of a key; nullptr for a key that is not in the table.
const SavedKey* FindSavedKey(std::string_view key);
// The field's value as the key saves it.
std::string SavedText(const SavedKey& row);
// Sets the field from a saved text; text that the format cannot hold gives the load default.
void ApplySavedText(const SavedKey& row, std::string_view text);
// Writes the key from its field (value and copy) and flushes.
bool SaveSavedKey(const SavedKey& row);
// Reads the key (checked) into its field; absent or rejected gives the load default.
void LoadSavedKey(const SavedKey& row);

// The whole-number format: 0 … kSavedNumberCap; a leading "-" reads as 0; nothing when the text
// is not a number.
std::string SavedNumberText(double value);
bool ParseSavedNumber(std::string_view text, int& out);
// The signed thousandths format.
std::string SavedThousandthsText(float value);
bool ParseSavedThousandths(std::string_view text, float& out);
