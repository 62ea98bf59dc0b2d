/*
 * Dresses elements that the pages have already placed, by adding pictures, buttons and labels to
 * them. Labels from TableText are recorded with their keys for a later fill, while those from
 * Digits are not, so their text is up to the caller.
 */
#include "content/pages/PageArt.h"

#include "content/icons/GameIcons.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "localisation/AllLanguages.h"

Picture* PageArt::Art(RectTransform* element, std::string_view picture) {
  auto* p = element->gameObject->AddComponent<Picture>();
  p->sprite = GameIcons::Get(picture);
  return p;
}

Button* PageArt::ArtButton(RectTransform* element, std::string_view picture, Component* target,
                           const char* method) {
  Picture* face = Art(element, picture);
  auto* button = element->gameObject->AddComponent<Button>();
  button->targetGraphic = face;
  // Without a target the button is still drawn, but nothing is called when it is pressed.
  if (target) button->AddListener(target, method);
  return button;
}

Label* PageArt::TableText(RectTransform* element, std::string_view key,
                          std::vector<TableLabel>& labels, TextAnchor alignment, bool shadow) {
  TextSlot slot = SlotOf(AllLanguages::SlotOfKey(key));
  Label* label = UiBuild::Text(element, "", Fonts::Default(), slot.fontSize, alignment);
  label->wrap = slot.wrap();
  label->shadow = shadow;
  // The key is copied into a string of its own, because the view may point to text that doesn't
  // outlive this call.
  labels.push_back({label, std::string(key)});
  return label;
}

Label* PageArt::Digits(RectTransform* element, float size, TextAnchor alignment) {
  Label* label =
      UiBuild::Text(element, "", Fonts::ForLanguage("EN", FontRole::Heading), size, alignment);
  label->wrap = false;
  label->shadow = true;
  return label;
}
