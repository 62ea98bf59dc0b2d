/*
 * Builds the text tables from the embedded language files and answers lookups by key, index and
 * code. The first call that needs a text runs Fill, which reads English, copies it into the other
 * columns and then lets each language's file overwrite its own column. Faults are collected as
 * messages instead of stopping the fill, so a broken file costs only the texts it fails to supply.
 * Lookups go from a key name through a member pointer to one LocalText, and from there by language
 * index to the string.
 */
#include "localisation/AllLanguages.h"

#include <nlohmann/json.hpp>

#include "engine/core/EmbeddedFile.h"
#include "engine/core/Log.h"
#include "state/Modules.h"

std::span<const EmbeddedFile> LanguageFiles();  // made by the build from texts/*.json

// The position in this list is the language index, so listLangShort, listSupport and the columns
// of LocalText must keep the same order. The short code at that position also names the language's
// file.
const LocalText AllLanguages::listLanguage = {"English", "Русский",   "Français",  "Deutsch",
                                              "Español", "Português", "العربية",   "日本語",
                                              "한국어",  "中文",      "Tiếng Việt"};
const LocalText AllLanguages::listLangShort = {"EN", "RU", "FR", "DE", "ES", "PT",
                                               "SA", "JP", "KR", "CN", "VN"};
const std::array<bool, AllLanguages::count> AllLanguages::listSupport = {
    true, true, true, true, true, true, true, true, true, true, true};
const std::string AllLanguages::gameName = "Zorvane - Multiplayer Runner";

namespace {
// One row per key, generated from the same list that declares the fields of LanguageTexts: the
// key's spelling is the name looked up in the JSON, and the member pointer leads to its texts.
const TextKey kKeys[] = {
#define ZORVANE_TEXT_ENTRY(key, slot) {#key, &LanguageTexts::key, TextSlotKind::slot},
    ZORVANE_TEXT_KEYS(ZORVANE_TEXT_ENTRY)
#undef ZORVANE_TEXT_ENTRY
};
const TextListKey kListKeys[] = {
#define ZORVANE_LIST_ENTRY(key, slot, entries) \
  {#key, &LanguageTexts::key, TextSlotKind::slot, entries},
    ZORVANE_TEXT_LISTS(ZORVANE_LIST_ENTRY)
#undef ZORVANE_LIST_ENTRY
};

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that itself contains the
  // placeholder is not expanded again and the loop ends.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Composed texts name what they take in braces; they are built once, when the tables fill.
std::string Compose(std::string text) {
  ReplaceAll(text, "{gameName}", AllLanguages::gameName);
  ReplaceAll(text, "{coinBonusInvite}", std::to_string(Modules::coinBonusInvite));
  return text;
}

bool IsKnown(const std::string& name) {
  for (const TextKey& k : kKeys)
    if (k.name == name) return true;
  for (const TextListKey& k : kListKeys)
    if (k.name == name) return true;
  return false;
}

struct Filled {
  LanguageTexts texts;
  std::vector<std::string> problems;
};

const EmbeddedFile* FileOf(int index) {
  std::string name = AllLanguages::listLangShort[static_cast<size_t>(index)] + ".json";
  for (const EmbeddedFile& file : LanguageFiles())
    if (name == file.name) return &file;
  return nullptr;
}

// English goes into every column first, so a text another file lacks reads in English.
void ReadEnglishEverywhere(Filled& f) {
  const EmbeddedFile* english = FileOf(0);
  // Without English the other columns have no fallback: a text that their own file lacks stays
  // empty.
  if (!english) return f.problems.push_back("EN.json: no such file");
  AllLanguages::ReadLanguage(english->text(), 0, f.texts, f.problems);
  for (size_t other = 1; other < AllLanguages::count; ++other) {
    for (const TextKey& k : kKeys) (f.texts.*k.text)[other] = (f.texts.*k.text)[0];
    for (const TextListKey& k : kListKeys)
      for (LocalText& entry : f.texts.*k.list) entry[other] = entry[0];
  }
}

const Filled& Fill() {
  // The static is initialised once, by the first caller. Nothing called from this lambda may use
  // Texts(), Find() or Problems(), because they would enter the same initialisation again; that is
  // why the tables are passed to ReadLanguage as arguments.
  static const Filled filled = [] {
    Filled f;
    // Sizing the lists first gives each its declared number of entries even if no file supplies a
    // valid array.
    for (const TextListKey& k : kListKeys) (f.texts.*k.list).resize(static_cast<size_t>(k.entries));
    ReadEnglishEverywhere(f);
    for (int i = 1; i < AllLanguages::count; ++i) {
      if (const EmbeddedFile* file = FileOf(i))
        AllLanguages::ReadLanguage(file->text(), i, f.texts, f.problems);
      else
        f.problems.push_back(AllLanguages::listLangShort[static_cast<size_t>(i)] +
                             ".json: no such file");
    }
    for (const std::string& p : f.problems) Log::Error("languages: " + p);
    return f;
  }();
  return filled;
}
}  // namespace

void AllLanguages::ReadLanguage(std::string_view json, int index, LanguageTexts& into,
                                std::vector<std::string>& problems) {
  std::string file = listLangShort[static_cast<size_t>(index)] + ".json";
  // The last argument turns exceptions off: malformed input yields a discarded value, which then
  // fails is_object().
  nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (!root.is_object()) {
    problems.push_back(file + ": not a JSON object");
    return;
  }
  size_t column = static_cast<size_t>(index);
  for (const TextKey& k : kKeys) {
    auto found = root.find(std::string(k.name));
    if (found == root.end() || !found->is_string()) {
      problems.push_back(file + ": " + std::string(k.name) + " is missing or not a text");
      continue;
    }
    (into.*k.text)[column] = Compose(found->get<std::string>());
  }
  for (const TextListKey& k : kListKeys) {
    auto found = root.find(std::string(k.name));
    std::vector<LocalText>& list = into.*k.list;
    // A list is taken only at its exact length. With a wrong count the whole column keeps what it
    // had, while a single entry that is not a text, further down, loses only itself.
    if (found == root.end() || !found->is_array() ||
        found->size() != static_cast<size_t>(k.entries)) {
      problems.push_back(file + ": " + std::string(k.name) + " needs " + std::to_string(k.entries) +
                         " texts");
      continue;
    }
    list.resize(static_cast<size_t>(k.entries));
    for (size_t e = 0; e < list.size(); ++e) {
      const nlohmann::json& entry = (*found)[e];
      if (entry.is_string())
        list[e][column] = Compose(entry.get<std::string>());
      else
        problems.push_back(file + ": " + std::string(k.name) + " entry " + std::to_string(e) +
                           " is not a text");
    }
  }
  // The reverse check: a misspelt key is reported here as unknown as well as above as missing.
  for (auto it = root.begin(); it != root.end(); ++it)
    if (!IsKnown(it.key())) problems.push_back(file + ": unknown key " + it.key());
}

const LanguageTexts& AllLanguages::Texts() {
  return Fill().texts;
}
const std::vector<std::string>& AllLanguages::Problems() {
  return Fill().problems;
}
std::span<const TextKey> AllLanguages::Keys() {
  return kKeys;
}
std::span<const TextListKey> AllLanguages::ListKeys() {
  return kListKeys;
}

// Scans the single-text keys only; list keys need FindList. The pointer leads into the static
// tables, so callers may keep it.
const LocalText* AllLanguages::Find(std::string_view key) {
  for (const TextKey& k : kKeys)
    if (k.name == key) return &(Texts().*k.text);
  return nullptr;
}

const std::vector<LocalText>* AllLanguages::FindList(std::string_view key) {
  for (const TextListKey& k : kListKeys)
    if (k.name == key) return &(Texts().*k.list);
  return nullptr;
}

TextSlotKind AllLanguages::SlotOfKey(std::string_view key) {
  for (const TextKey& k : kKeys)
    if (k.name == key) return k.slot;
  for (const TextListKey& k : kListKeys)
    if (k.name == key) return k.slot;
  // An unknown key gets the Note slot, so LanguageLabel::Attach still has a role to use.
  return TextSlotKind::Note;
}

// Returns a reference into text, so text must outlive the use of the result.
const std::string& AllLanguages::Text(const LocalText& text, int indexLanguage) {
  if (indexLanguage < 0 || indexLanguage >= count) indexLanguage = 0;
  return text[static_cast<size_t>(indexLanguage)];
}

const std::string& AllLanguages::Current(const LocalText& text) {
  return Text(text, Modules::indexLanguage);
}

bool AllLanguages::InAnyLanguage(const LocalText& text, std::string_view shown) {
  for (const std::string& entry : text)
    if (entry == shown) return true;
  return false;
}

FontPtr AllLanguages::FontOf(FontRole role, int indexLanguage) {
  if (indexLanguage < 0 || indexLanguage >= count) indexLanguage = 0;
  const std::vector<FontPtr>& list = role == FontRole::Heading ? listFontLangA : listFontLangB;
  size_t i = static_cast<size_t>(indexLanguage);
  // A published font wins if the list reaches this index and the entry is set. With three fonts
  // published, index 7 falls through to Fonts::ForLanguage with "JP".
  if (i < list.size() && list[i]) return list[i];
  return Fonts::ForLanguage(listLangShort[i], role);
}
FontPtr AllLanguages::FontA(int indexLanguage) {
  return FontOf(FontRole::Heading, indexLanguage);
}
FontPtr AllLanguages::FontB(int indexLanguage) {
  return FontOf(FontRole::Body, indexLanguage);
}

bool AllLanguages::IsRightToLeft(int indexLanguage) {
  // SA is the code at index 6, Arabic. CodeOf turns an index outside the table into English, which
  // reads left to right.
  return CodeOf(indexLanguage) == "SA";
}

// The match is exact, case included: "DE" gives 3, "de" gives -1.
int AllLanguages::IndexOfCode(std::string_view code) {
  for (int i = 0; i < count; ++i)
    if (listLangShort[static_cast<size_t>(i)] == code && listSupport[static_cast<size_t>(i)])
      return i;
  return -1;
}

std::string AllLanguages::CodeOf(int indexLanguage) {
  if (indexLanguage < 0 || indexLanguage >= count) indexLanguage = 0;
  return listLangShort[static_cast<size_t>(indexLanguage)];
}
