#pragma once
// The in-run display: the coin counter in the top-left corner and the score in the top-right,
// each over a dark plate so it reads on any theme, the score multiplier under the score, the
// column space of the power-up timer panels and the floating plus-points label. Built under the
// main page's container; the page hands the counters to the registry.

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Label.h"

class GameObject;
class Transform;

struct HudPlay {
  Ref<GameObject> containUIPlay;
  Ref<Label> textCoinPlay, textScorePlay, textXPointPlay;
  // Where the timer panels are laid out, and where the plus-points label floats up.
  Ref<GameObject> containMesItems, containEffectAddPoint;
  // The floating "+N" label, with its text in the child "TextXPoint".
  static const Template& PanelEffectAddPoint();

  static HudPlay Build(Transform* parent);
};
