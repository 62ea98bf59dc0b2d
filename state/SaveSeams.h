#pragma once
// Where the saved progress reaches up into the language tables. The composition root wires each
// call; unwired, the game knows one language, English, and no no-name text.

#include <functional>
#include <string>

struct SaveSeams {
  // The code of a language index as the tables list it ("EN", …), "" past the last language.
  static inline std::function<std::string(int index)> languageCode;
  // Whether the language at an index is offered to the player.
  static inline std::function<bool(int index)> languageSupported;
  // The no-name text of a language, given to a player who has no name yet.
  static inline std::function<std::string(int index)> noNameText;

  static std::string LanguageCode(int index);
  static bool LanguageSupported(int index);
  // The index of a code, or -1 when no language has it.
  static int LanguageIndex(const std::string& code);
};
