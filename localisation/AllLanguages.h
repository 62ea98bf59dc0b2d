#pragma once
// Every text the player reads, one entry per language, indexed by Modules::indexLanguage:
// 0 English, 1 Russian, 2 French, 3 German, 4 Spanish, 5 Portuguese, 6 Arabic, 7 Japanese,
// 8 Korean, 9 Chinese, 10 Vietnamese. The table grows with the pages that show its texts.

#include <array>
#include <string>
#include <string_view>

using LocalText = std::array<std::string, 11>;

struct AllLanguages {
  static constexpr int count = 11;
  static const LocalText listLanguage;
  static const LocalText listLangShort;
  static const std::string gameName;

  // The tutorial on the first run.
  static const LocalText playSwipeLeft, playSwipeRight, playSwipeUp, playSwipeDown,
      playUseHoverboard, playBeginMove;

  // The texts of a key, or nullptr for an unknown key.
  static const LocalText* Find(std::string_view key);
  static const std::string& Text(const LocalText& text, int indexLanguage);
};
