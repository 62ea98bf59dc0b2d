/*
 * Answers language questions through the wired calls, or with "EN" alone at index 0; LanguageIndex
 * counts up until an empty code, so the listed codes must have no gaps.
 */
#include "state/SaveSeams.h"

std::string SaveSeams::LanguageCode(int index) {
  if (index < 0) return "";
  if (languageCode) return languageCode(index);
  return index == 0 ? "EN" : "";
}

bool SaveSeams::LanguageSupported(int index) {
  if (LanguageCode(index).empty()) return false;
  return languageSupported ? languageSupported(index) : true;
}

int SaveSeams::LanguageIndex(const std::string& code) {
  for (int i = 0;; ++i) {
    std::string listed = LanguageCode(i);
    if (listed.empty()) return -1;
    if (listed == code) return i;
  }
}
