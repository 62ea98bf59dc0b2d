#pragma once
// The pictures and labels the game's pages are dressed with: the drawn plates, buttons and icons
// of content/icons (pageArt lines of its table), and labels for table texts sized by their slot,
// with a shadow where they sit over the 3D scene.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "localisation/LanguageLabel.h"

class Button;
class Component;
class Picture;
class RectTransform;
class Transform;

struct PageArt {
  // The drawing named picture over the element.
  static Picture* Art(RectTransform* element, std::string_view picture);
  // The element becomes a drawn button calling method on target.
  static Button* ArtButton(RectTransform* element, std::string_view picture, Component* target,
                           const char* method);
  // An empty label for the table text key, at its slot's size, added to labels.
  static Label* TableText(RectTransform* element, std::string_view key,
                          std::vector<TableLabel>& labels,
                          TextAnchor alignment = TextAnchor::MiddleCenter, bool shadow = true);
  // A label for digits and symbols, in the heading font, with a shadow.
  static Label* Digits(RectTransform* element, float size, TextAnchor alignment);
};
