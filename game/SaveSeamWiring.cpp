/*
 * Gives the save code lookups into the language tables by index, so it needs no direct tie to
 * AllLanguages.
 */
#include "game/SaveSeamWiring.h"

#include "localisation/AllLanguages.h"
#include "state/SaveSeams.h"

void WireSaveSeams() {
  SaveSeams::languageCode = [](int index) -> std::string {
    // Valid indices run from 0 to count - 1; others give an empty code.
    if (index < 0 || index >= AllLanguages::count) return "";
    return AllLanguages::listLangShort[static_cast<size_t>(index)];
  };
  SaveSeams::languageSupported = [](int index) {
    return index >= 0 && index < AllLanguages::count &&
           AllLanguages::listSupport[static_cast<size_t>(index)];
  };
  SaveSeams::noNameText = [](int index) -> std::string {
    const LocalText* text = AllLanguages::Find("topNoName");
    return text ? AllLanguages::Text(*text, index) : "Null";
  };
}
