#pragma once
// A label that shows a text of the language tables. It takes the current language's text and
// font whenever it is enabled and whenever the language changes, so the open pages switch at
// once and the others catch up when they next open. Arabic reads from the right: the label's
// alignment and its place in its parent are mirrored (a row's name moves to the right end).
// Text from outside (ranking names, room names, the opponent's name) never goes through here:
// ShowOutsideText shows it literally and stops any refresh of that label.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "localisation/AllLanguages.h"

class LanguageLabel : public Component {
 public:
  std::string key;
  int entry = -1;  // which entry of a list key
  FontRole role = FontRole::Heading;
  // Puts a number or a name into the table text at display time ("+" + amount + " coins").
  std::function<std::string(const std::string& text)> compose;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Refresh();

  // Every enabled language label takes the current language.
  static void RefreshAll();
  // Adds a language label for key to label's object, with the font of the key's slot, and
  // shows the text at once.
  static LanguageLabel* Attach(Label& label, std::string_view key, int entry = -1);

 private:
  void Mirror(Label& label, bool rightToLeft);
  bool knowsLayout_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;  // as built, for left-to-right languages
  Vector2 anchorMin_, anchorMax_, pivot_, position_;
};

// A label built for a table text and the key it shows: the page's language refresh gives it its
// LanguageLabel the first time and refreshes it after.
struct TableLabel {
  Ref<Label> label;
  std::string key;
};
void ShowTableLabels(const std::vector<TableLabel>& labels);

// Shows a table text once, in the current language and its font, markup applied: for labels
// whose text changes with the game's state (the tutorial's steps) rather than with the language.
void ShowTableText(Label& label, const LocalText& text, FontRole role = FontRole::Heading);

// Shows text from outside exactly as it came (markup off) in a font for every script, and keeps
// a language change from overwriting it.
void ShowOutsideText(Label& label, std::string_view text);
