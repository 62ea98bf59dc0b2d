#pragma once
// The main menu over the idling runner: the hoverboard and key counters at the top, the game's
// name, "Tap to play" with a tapping hand, and the buttons to the other pages and dialogs, which
// stay hidden until what they open exists. Everywhere outside the buttons the screen is the
// tap-to-play area. Buttons call the page's handlers by name.

#include <vector>

#include "content/pages/PageArt.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class Component;
class GameObject;
class Transform;

struct MenuMain {
  Ref<GameObject> containUIMenu;
  Ref<Button> buttonTapToPlay;
  Ref<Label> textTotalSkis, textTotalKeys, textTapToPlay;
  Ref<GameObject> parentSkis, parentKey;
  // Every button to a page or dialog, built hidden.
  std::vector<Ref<Button>> menuButtons;
  std::vector<TableLabel> tableLabels;

  static MenuMain Build(Transform* parent, Component* page);
};
