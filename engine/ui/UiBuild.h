#pragma once
// Building blocks for UI made in code. A builder first places an element (Element, Filling),
// then dresses it (Panel, Text, MakeButton); each returns what was added so the caller can set
// the rest or keep a handle to it. Pages, dialogs and the in-run display are all built this way.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"

class Button;
class Component;
class Picture;
class RectTransform;
class Transform;

struct UiBuild {
  // A new element anchored at one point of its parent, its pivot at position from there.
  static RectTransform* Element(std::string_view name, Transform* parent, Vector2 anchor,
                                Vector2 position, Vector2 size);
  // A new element covering its parent, inset by margin on every side.
  static RectTransform* Filling(std::string_view name, Transform* parent, float margin = 0);

  // A plain rectangle of one colour on the element.
  static Picture* Panel(RectTransform* element, Color color);
  static Label* Text(RectTransform* element, const std::string& text, FontPtr font, float size,
                     TextAnchor alignment, Color color = Color::white());
  // The element becomes a coloured button with an upper-case caption that calls method on
  // target when clicked.
  static Button* MakeButton(RectTransform* element, const std::string& caption, Component* target,
                            const char* method, Color color);

  // A white disc with a soft rim, drawn in code, for round pictures without an asset (cooldown
  // rings, dots).
  static TexturePtr Disc(int size);
};
