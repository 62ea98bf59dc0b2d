#pragma once
// Every text the player reads, one entry per language, indexed by Modules::indexLanguage:
// 0 English, 1 Russian, 2 French, 3 German, 4 Spanish, 5 Portuguese, 6 Arabic, 7 Japanese,
// 8 Korean, 9 Chinese, 10 Vietnamese. The texts are data (texts/XX.json, one file per language,
// built into the program) read once on first use; the keys are TextKeys.h's list.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Picture.h"
#include "localisation/TextKeys.h"
#include "localisation/TextSlot.h"

using LocalText = std::array<std::string, 11>;

struct LanguageTexts {
#define ZORVANE_TEXT_FIELD(key, slot) LocalText key;
  ZORVANE_TEXT_KEYS(ZORVANE_TEXT_FIELD)
#undef ZORVANE_TEXT_FIELD
#define ZORVANE_LIST_FIELD(key, slot, entries) std::vector<LocalText> key;
  ZORVANE_TEXT_LISTS(ZORVANE_LIST_FIELD)
#undef ZORVANE_LIST_FIELD
};

struct TextKey {
  std::string_view name;
  LocalText LanguageTexts::*text;
  TextSlotKind slot;
};
struct TextListKey {
  std::string_view name;
  std::vector<LocalText> LanguageTexts::*list;
  TextSlotKind slot;
  int entries;
};

struct AllLanguages {
  static constexpr int count = 11;
  static const LocalText listLanguage;   // each language's own name
  static const LocalText listLangShort;  // the codes the saved choice stores
  static const std::array<bool, count> listSupport;
  static const std::string gameName;

  // Published at start-up by the resources; a short list leaves the rest to the defaults
  // (no flag; the font of Fonts::ForLanguage).
  static inline std::vector<SpritePtr> listIconLang;
  static inline std::vector<FontPtr> listFontLangA;
  static inline std::vector<FontPtr> listFontLangB;

  // The tables, filled from the built-in files on first use.
  static const LanguageTexts& Texts();
  static std::span<const TextKey> Keys();
  static std::span<const TextListKey> ListKeys();

  // The texts of a key, or nullptr for an unknown key.
  static const LocalText* Find(std::string_view key);
  static const std::vector<LocalText>* FindList(std::string_view key);
  static TextSlotKind SlotOfKey(std::string_view key);
  // One language's text; an index outside the table reads English.
  static const std::string& Text(const LocalText& text, int indexLanguage);
  // In the current language (Modules::indexLanguage).
  static const std::string& Current(const LocalText& text);
  // Whether shown is the text in one of the languages: a button keeps what it says across a
  // language change, so "Отмена" still reads as cancel after a switch to English.
  static bool InAnyLanguage(const LocalText& text, std::string_view shown);

  static FontPtr FontA(int indexLanguage);
  static FontPtr FontB(int indexLanguage);
  static FontPtr FontOf(FontRole role, int indexLanguage);
  static bool IsRightToLeft(int indexLanguage);
  // The index of a code of listLangShort whose language is supported; -1 otherwise.
  static int IndexOfCode(std::string_view code);
  static std::string CodeOf(int indexLanguage);

  // Reads one language's file into column index of the tables. A missing key keeps the text
  // there already (English once English is read); every fault is reported in problems.
  static void ReadLanguage(std::string_view json, int index, LanguageTexts& into,
                           std::vector<std::string>& problems);
  // What the first fill found wrong with the built-in files (logged once, too).
  static const std::vector<std::string>& Problems();
};
