/*
 * Turns each row of the saved-key table into text for the checked store and back. Saving reads the
 * field a row points to, formats it in SavedText and hands it to SaveLoadData; loading takes the
 * checked text or the default and lets Apply parse it by the row's format. The pointers lead
 * straight to the Modules fields, so both directions work on live game state. Language rows go
 * through SaveSeams, whose calls must be wired first for codes other than "EN" to be known.
 */
#include "state/SavedKeys.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "state/Modules.h"
#include "state/SaveLoadData.h"
#include "state/SaveSeams.h"

namespace {
// The three row macros drop the operation name and differ only in the last flag, true for
// settings. The trailing comma separates the rows in the list below.
#define ZORVANE_SAVED_ROW(operation, key, format, loadDefault, step, field) \
  {key, SavedFormat::format, loadDefault, LoadStep::step, field, false},
#define ZORVANE_SETTING_ROW(key, format, loadDefault, step, field) \
  {key, SavedFormat::format, loadDefault, LoadStep::step, field, true},
#define ZORVANE_KEPT_ROW(key, format, loadDefault, step, field) \
  {key, SavedFormat::format, loadDefault, LoadStep::step, field, false},
// Built on the first call and constant afterwards, so the span and row pointers given out stay
// valid.
const std::vector<SavedKey>& Table() {
  static const std::vector<SavedKey> rows = {
      ZORVANE_SAVED_KEYS(ZORVANE_SAVED_ROW, ZORVANE_SETTING_ROW, ZORVANE_KEPT_ROW)};
  return rows;
}
#undef ZORVANE_SAVED_ROW
#undef ZORVANE_SETTING_ROW
#undef ZORVANE_KEPT_ROW

// Keeps empty pieces: "1;;2" gives three, and "" gives one empty piece. The pieces are views into
// text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (size_t begin = 0;;) {
    size_t end = text.find(';', begin);
    pieces.push_back(text.substr(begin, end == std::string_view::npos ? end : end - begin));
    if (end == std::string_view::npos) return pieces;
    begin = end + 1;
  }
}

// Digits only, saturating at the cap.
bool ParseDigits(std::string_view text, int64_t& out) {
  if (text.empty()) return false;
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // The cap is applied at each digit, so the product stays below ten thousand million and fits
    // 64 bits however long the text is. Later characters are still checked after the cap is
    // reached.
    out = std::min<int64_t>(out * 10 + (c - '0'), kSavedNumberCap);
  }
  return true;
}

int64_t Cap(double value) {
  // Limits come before llround, whose result is unspecified for values it cannot represent. The
  // negated comparison is what catches NaN, since every ordering test with it is false.
  if (!(value > -kSavedNumberCap)) return -kSavedNumberCap;  // NaN too
  if (value > kSavedNumberCap) return kSavedNumberCap;
  return std::llround(value);
}

std::string RaceRecordText(const RaceRecordField& fields) {
  return SavedNumberText(*fields[0]) + ";" + SavedNumberText(*fields[1]) + ";" +
         SavedNumberText(*fields[2]);
}

std::string Join(const std::vector<std::string>& codes) {
  std::string out;
  for (size_t i = 0; i < codes.size(); ++i) out += (i ? ";" : "") + codes[i];
  return out;
}

// The language step's rule for a saved code: a code no language has counts as the first
// language; an unsupported one leaves the index as it is.
void ApplyLanguageCode(std::string_view code, int& index) {
  // LanguageIndex gives -1 for an unknown code, which max turns into 0.
  int found = std::max(0, SaveSeams::LanguageIndex(std::string(code)));
  if (SaveSeams::LanguageSupported(found)) index = found;
}

// Sets the field; false when the text does not fit the format.
bool Apply(const SavedKey& row, std::string_view text) {
  const SavedField& field = row.field;
  switch (row.format) {
    case SavedFormat::number: {
      int value;
      if (!ParseSavedNumber(text, value)) return false;
      // Number rows may point to an int or a float; only the pointer the variant holds is written.
      if (auto* i = std::get_if<int*>(&field)) **i = value;
      if (auto* f = std::get_if<float*>(&field)) **f = static_cast<float>(value);
      return true;
    }
    case SavedFormat::thousandths: {
      float value;
      if (!ParseSavedThousandths(text, value)) return false;
      if (auto* f = std::get_if<float*>(&field)) **f = value;
      return true;
    }
    case SavedFormat::codeList:
      if (auto* list = std::get_if<std::vector<std::string>*>(&field)) {
        (*list)->clear();
        for (std::string_view piece : Split(text)) (*list)->emplace_back(piece);
      }
      return true;
    case SavedFormat::text:
      if (auto* s = std::get_if<std::string*>(&field)) **s = std::string(text);
      return true;
    case SavedFormat::languageCode:
      if (auto* i = std::get_if<int*>(&field)) ApplyLanguageCode(text, **i);
      return true;
    case SavedFormat::raceRecord:
      if (auto* fields = std::get_if<RaceRecordField>(&field)) {
        std::vector<std::string_view> pieces = Split(text);
        // A piece the record lacks counts as 0.
        for (size_t i = 0; i < fields->size(); ++i) {
          int value = 0;
          // A missing piece stays 0, so "3;5" gives 3, 5, 0, but an empty one, as in "3;;5", is
          // refused. Fields before the bad piece are already set by then; ApplySavedText
          // overwrites them with the default.
          if (i < pieces.size() && !ParseSavedNumber(pieces[i], value)) return false;
          *(*fields)[i] = value;
        }
      }
      return true;
    // The row carries no field, so any text is accepted and nothing is set.
    case SavedFormat::dayStamp:
      return true;
  }
  return false;
}
}  // namespace

SavedField RaceRecordFields() {
  return RaceRecordField{&Modules::bonusFirst, &Modules::bonusWin, &Modules::totalWin};
}

std::span<const SavedKey> SavedKeys() {
  return Table();
}

const SavedKey* FindSavedKey(std::string_view key) {
  for (const SavedKey& row : Table())
    if (row.key == key) return &row;
  return nullptr;
}

// Rounds to the nearest whole number and limits it to the saved range: 12.6 gives "13", while -4
// and NaN give "0".
std::string SavedNumberText(double value) {
  return std::to_string(std::max<int64_t>(0, Cap(value)));
}

// The digits after a "-" are checked before the value becomes 0, so "-5" reads as 0 but "-" alone
// fails. On failure out is left untouched.
bool ParseSavedNumber(std::string_view text, int& out) {
  int64_t value;
  bool negative = !text.empty() && text.front() == '-';
  if (!ParseDigits(negative ? text.substr(1) : text, value)) return false;
  out = negative ? 0 : static_cast<int>(value);
  return true;
}

std::string SavedThousandthsText(float value) {
  // The cap applies after scaling, so values beyond about ±999,999.999 are cut. -0.25 is saved as
  // "-250" and read back by dividing by 1000.
  return std::to_string(Cap(static_cast<double>(value) * 1000));
}

bool ParseSavedThousandths(std::string_view text, float& out) {
  int64_t value;
  bool negative = !text.empty() && text.front() == '-';
  if (!ParseDigits(negative ? text.substr(1) : text, value)) return false;
  out = static_cast<float>(static_cast<double>(negative ? -value : value) / 1000);
  return true;
}

// Gives "" when the row has no field of a type its format can read, as with dayStamp.
std::string SavedText(const SavedKey& row) {
  const SavedField& field = row.field;
  switch (row.format) {
    case SavedFormat::number:
      if (auto* i = std::get_if<int*>(&field)) return SavedNumberText(**i);
      if (auto* f = std::get_if<float*>(&field)) return SavedNumberText(**f);
      break;
    case SavedFormat::thousandths:
      if (auto* f = std::get_if<float*>(&field)) return SavedThousandthsText(**f);
      break;
    case SavedFormat::codeList:
      if (auto* list = std::get_if<std::vector<std::string>*>(&field)) return Join(**list);
      break;
    case SavedFormat::text:
      if (auto* s = std::get_if<std::string*>(&field)) return **s;
      break;
    case SavedFormat::languageCode:
      if (auto* i = std::get_if<int*>(&field)) return SaveSeams::LanguageCode(**i);
      break;
    case SavedFormat::raceRecord:
      if (auto* fields = std::get_if<RaceRecordField>(&field)) return RaceRecordText(*fields);
      break;
    case SavedFormat::dayStamp:
      break;
  }
  return "";
}

void ApplySavedText(const SavedKey& row, std::string_view text) {
  if (Apply(row, text)) return;
  Log::Warning("saved value of " + std::string(row.key) + " is not in its format; its default " +
               "is used");
  // With no default, the empty text fails the number format again and the field keeps the value it
  // had, as for "SaveScore".
  Apply(row, row.loadDefault ? row.loadDefault : "");
}

bool SaveSavedKey(const SavedKey& row) {
  return SaveLoadData::SaveData(row.key, SavedText(row), true);
}

void LoadSavedKey(const SavedKey& row) {
  std::string text = SaveLoadData::LoadData(row.key, true);
  // An absent key, a failed copy check and a value saved empty all arrive here as "". Without a
  // default, the field's present value passes through its own saved form, which also brings it
  // into range.
  if (text.empty()) text = row.loadDefault ? row.loadDefault : SavedText(row);
  ApplySavedText(row, text);
}
