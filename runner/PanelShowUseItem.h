#pragma once
// The on-screen timer of one active power-up, laid out in one of two columns under the registry's
// containMesItems. A flight (jetpack, hoverbike) lasts as long as its panel is shown: the runner
// stays at the top of its climb until the panel is gone.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "state/TypeItems.h"

class Picture;

class PanelShowUseItem : public Component {
 public:
  int numberSlot = 0;  // even: left column, odd: right column; row = slot / 2
  TypeItems codeItemNow = TypeItems::coin;
  Vector2 timeUseItem{};  // duration range in seconds
  int totalTime = 0;      // duration in physics steps
  int runTimeCool = 0;    // steps counted so far
  Ref<Picture> imgProgressBar;
  bool handleContent = true;  // ending the panel also ends the item

  // True while a panel of the kind is shown under containMesItems.
  static bool IsShown(TypeItems kind);
};
