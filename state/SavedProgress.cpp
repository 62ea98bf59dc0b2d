// The saved progress: the start-up load and the save operations of Modules, driven by the one
// table of saved keys (state/SavedKeys.h).

#include <string>
#include <tuple>

#include "engine/app/Device.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/io/PreferenceStore.h"
#include "state/CountryCodes.h"
#include "state/Modules.h"
#include "state/SaveLoadData.h"
#include "state/SaveSeams.h"
#include "state/SavedKeys.h"
#include "state/ScoreServerAddress.h"

namespace {
const SavedKey& Row(std::string_view key) {
  return *FindSavedKey(key);
}

void LoadStepKeys(LoadStep step) {
  for (const SavedKey& row : SavedKeys())
    if (row.step == step) LoadSavedKey(row);
}

// Step 7: a device language the game offers is taken once, at the first launch that finds it;
// until then the saved choice holds.
void PickLanguage() {
  LoadSavedKey(Row("SaveCheckLanguage"));
  bool picked = false;
  if (Modules::autoCheckLang == 1) {
    std::string code = CountryCodes::ToCountryCode(Device::SystemLanguage());
    int index = SaveSeams::LanguageIndex(code);
    if (index >= 0 && SaveSeams::LanguageSupported(index)) {
      Modules::indexLanguage = index;
      Modules::autoCheckLang = 0;
      Modules::SaveCheckLanguage();
      SaveSavedKey(Row("SaveSetLanguage"));
      picked = true;
    }
  }
  if (!picked) LoadSavedKey(Row("SaveSetLanguage"));
  if (Modules::indexLanguage < 0) Modules::indexLanguage = 0;
}

// Step 8.
void NameFromLanguage() {
  if (Modules::fbName == "Null" && SaveSeams::noNameText)
    Modules::fbName = SaveSeams::noNameText(Modules::indexLanguage);
}

// Step 10: a new build drops the saved track position once (the runner's height stays).
void DropTrackOnNewVersion() {
  PreferenceStore& store = PreferenceStore::Shared();
  if (store.GetInt("SaveVersionCode", 0) == Modules::versionCode) return;
  store.SetInt("SaveVersionCode", Modules::versionCode);
  store.Flush();
  for (const char* key :
       {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain", "SaveCodeRunTerrain"})
    SaveLoadData::DeleteVar(key);
}

std::string DayStamp(const DateTime& day) {
  return std::to_string(day.day) + ";" + std::to_string(day.month) + ";" + std::to_string(day.year);
}

// Step 13: the first start of a day asks for new missions and resets the invitation ceiling.
void CheckNewDay() {
  std::string stamp = SaveLoadData::LoadData("SaveOldDay", true);
  if (stamp.empty()) stamp = Row("SaveOldDay").loadDefault;
  DateTime today = DateTime::Now();
  bool sameDay = stamp == DayStamp(today);
  Modules::newMissions = Modules::newChallenge = !sameDay;
  if (sameDay) return;
  SaveLoadData::SaveData("SaveOldDay", DayStamp(today), true);
  Modules::coinMaxInvite = 5000;
  Modules::SaveCheckInviteFB();
}

// Step 15. Names are stored losslessly, spaces included; only a name with nothing to show is
// replaced by a generated one.
std::string RaceName(std::string_view key, const char* prefix) {
  std::string name = SaveLoadData::LoadData(key, true);
  if (name.find_first_not_of(' ') != std::string::npos) return name;
  return prefix + std::to_string(Random::Range(0, 1000));
}

int DayOfWeek(int year, int month, int day) {
  // Days since 1970-01-01 (a Thursday) by the civil calendar.
  year -= month <= 2;
  int era = (year >= 0 ? year : year - 399) / 400;
  int yearOfEra = year - era * 400;
  int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  long days = static_cast<long>(era) * 146097 + dayOfEra - 719468;
  return static_cast<int>(((days % 7) + 11) % 7);
}
}  // namespace

#define ZORVANE_DEFINE_SAVE(operation, key, ...) \
  void Modules::operation() {                    \
    SaveSavedKey(Row(key));                      \
  }
#define ZORVANE_NO_SAVE(...)
ZORVANE_SAVED_KEYS(ZORVANE_DEFINE_SAVE, ZORVANE_NO_SAVE, ZORVANE_NO_SAVE)
#undef ZORVANE_DEFINE_SAVE
#undef ZORVANE_NO_SAVE

void Modules::LoadDataSave() {
  SaveLoadData::khoaBiMat = SaveLoadData::KeyOfDevice(Device::UniqueIdentifier());  // 1
  LoadStepKeys(LoadStep::totals);                                                   // 2
  LoadStepKeys(LoadStep::selection);                                                // 3
  LoadStepKeys(LoadStep::upgrades);                                                 // 4
  LoadStepKeys(LoadStep::unlocks);                                                  // 5
  LoadStepKeys(LoadStep::facebook);                                                 // 6
  PickLanguage();                                                                   // 7
  NameFromLanguage();                                                               // 8
  LoadStepKeys(LoadStep::settings);                                                 // 9
  DropTrackOnNewVersion();                                                          // 10
  LoadStepKeys(LoadStep::track);                                                    // 11
  LoadStepKeys(LoadStep::tutorial);                                                 // 12
  CheckNewDay();                                                                    // 13
  LoadStepKeys(LoadStep::missions);                                                 // 14
  namePlayOnline = RaceName("NetworkNamePlay", "Play");                             // 15
  nameRoomOnline = RaceName("NetworkNameRoom", "Room");
  LoadStepKeys(LoadStep::raceRecord);  // 16
  ScoreServerAddress::AfterLoad();
}

void Modules::SaveSettingValue() {
  for (const SavedKey& row : SavedKeys())
    if (row.setting) SaveSavedKey(row);
}

void Modules::SaveNewDateTime(std::string_view prefix) {
  DateTime now = DateTime::Now();
  const int parts[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
  PreferenceStore& store = PreferenceStore::Shared();
  for (size_t i = 0; i < kDateStampParts.size(); ++i)
    store.SetInt(std::string(prefix) + std::string(kDateStampParts[i]), parts[i]);
  store.Flush();
}

DateTime Modules::LoadOldDateTime(std::string_view prefix) {
  DateTime now = DateTime::Now();
  int parts[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
  PreferenceStore& store = PreferenceStore::Shared();
  for (size_t i = 0; i < kDateStampParts.size(); ++i) {
    int64_t stored = store.GetInt(std::string(prefix) + std::string(kDateStampParts[i]), parts[i]);
    parts[i] = stored < INT32_MIN || stored > INT32_MAX ? -1 : static_cast<int>(stored);
  }
  auto [year, month, day, hour, minute, second] = parts;
  // An impossible date, or one after now (a clock set back or an edited stamp), reads as now:
  // a cooldown then starts afresh instead of being skipped or breaking the date arithmetic.
  if (!DateTime::IsValid(year, month, day, hour, minute, second) ||
      std::tie(year, month, day, hour, minute, second) >
          std::tie(now.year, now.month, now.day, now.hour, now.minute, now.second))
    return now;
  return {year, month, day, hour, minute, second, DayOfWeek(year, month, day)};
}
