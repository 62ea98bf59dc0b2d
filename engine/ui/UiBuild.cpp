/*
 * Creates UI elements and adds components to them. Element and Filling make a child object with a
 * RectTransform; Panel and Text add to such an element, and MakeButton combines them.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

RectTransform* UiBuild::Element(std::string_view name, Transform* parent, Vector2 anchor,
                                Vector2 position, Vector2 size) {
  auto* element = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  element->Place(anchor, position, size);
  return element;
}

RectTransform* UiBuild::Filling(std::string_view name, Transform* parent, float margin) {
  auto* element = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  element->Stretch(margin);
  return element;
}

Picture* UiBuild::Panel(RectTransform* element, Color color) {
  auto* picture = element->gameObject->AddComponent<Picture>();
  picture->color = color;
  return picture;
}

Label* UiBuild::Text(RectTransform* element, const std::string& text, FontPtr font, float size,
                     TextAnchor alignment, Color color) {
  auto* label = element->gameObject->AddComponent<Label>();
  label->text = text;
  label->font = std::move(font);
  label->fontSize = size;
  label->alignment = alignment;
  label->color = color;
  return label;
}

Button* UiBuild::MakeButton(RectTransform* element, const std::string& caption, Component* target,
                            const char* method, Color color) {
  // The caption gets a child element of its own, so the button's object carries the picture and
  // the child the label.
  Panel(element, color);
  auto* button = element->gameObject->AddComponent<Button>();
  button->AddListener(target, method);
  Text(Filling("Text", element->transform), caption, Fonts::ForLanguage("EN", FontRole::Heading),
       26, TextAnchor::MiddleCenter)
      ->upperCase = true;
  return button;
}

TexturePtr UiBuild::Disc(int size) {
  // White everywhere with zero alpha; the loop changes the alpha only, so the rim fades without a
  // dark edge.
  Image image = Image::Filled(size, size, 255, 255, 255, 0);
  float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre. For size 64 the radius is 32: a distance up to 31 gives
      // alpha 255, 31.5 gives 127, and 32 or more gives 0.
      float d = Vector2::Distance({x + 0.5f, y + 0.5f}, {r, r});
      image.Pixel(x, y)[3] = static_cast<uint8_t>(255 * Mathf::Clamp01(r - d));
    }
  return std::make_shared<Texture>(std::move(image), "disc");
}
