#pragma once
// The kinds of label a text of the tables is shown in. Pages build a table text's label from its
// slot (LanguageLabel::Build), and the content test checks every text of every language fits its
// slot at the slot's size in its language's font, so no translation is cut or overflows.

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

enum class TextSlotKind {
  Title,
  Banner,
  Button,
  ButtonWide,
  Tab,
  Small,
  Label,
  Setting,
  Note,
  Guide,
  Name,
  Item,
  Detail,
  Profile
};

struct TextSlot {
  FontRole role;  // Heading: the language's font A; Body: its font B
  float width;    // reference pixels of the 480 x 800 screen
  float fontSize;
  int lines;  // one: never wrapped; more: wrapped at the width into at most this many

  // Arabic's line is the tallest of the eleven languages' fonts, about 2.4 font sizes.
  static constexpr float lineHeight = 2.4f;
  Vector2 box() const { return {width, lines * fontSize * lineHeight}; }
  bool wrap() const { return lines > 1; }
};

inline TextSlot SlotOf(TextSlotKind kind) {
  switch (kind) {
    case TextSlotKind::Title:
      return {FontRole::Heading, 420, 34, 1};
    case TextSlotKind::Banner:
      return {FontRole::Heading, 420, 56, 1};
    case TextSlotKind::Button:
      return {FontRole::Heading, 200, 24, 1};
    case TextSlotKind::ButtonWide:
      return {FontRole::Heading, 340, 22, 1};
    case TextSlotKind::Tab:
      return {FontRole::Heading, 170, 20, 2};
    case TextSlotKind::Small:
      return {FontRole::Heading, 120, 20, 1};
    case TextSlotKind::Label:
      return {FontRole::Heading, 400, 22, 2};
    case TextSlotKind::Setting:
      return {FontRole::Heading, 250, 20, 2};
    case TextSlotKind::Note:
      return {FontRole::Body, 420, 20, 5};
    case TextSlotKind::Guide:
      return {FontRole::Heading, 440, 28, 3};
    case TextSlotKind::Name:
      return {FontRole::Heading, 200, 20, 1};
    case TextSlotKind::Item:
      return {FontRole::Heading, 260, 22, 1};
    case TextSlotKind::Detail:
      return {FontRole::Body, 260, 16, 4};
    case TextSlotKind::Profile:
      return {FontRole::Body, 260, 16, 8};
  }
  return {FontRole::Body, 420, 20, 5};
}
