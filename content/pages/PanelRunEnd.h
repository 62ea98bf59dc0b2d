#pragma once
// The plain end-of-run panel that stands in for the result page until it exists: the run's
// score, its coins and the best score over a dark box, with a button back to the menu and one
// straight into the next run. In the menu it shows the best score and the play button only.
// Built inactive over the main page; its buttons call ButtonGoHomeClick and ButtonPlayClick on
// the behaviour component handed in.

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class Component;
class GameObject;
class Transform;

struct PanelRunEnd {
  Ref<GameObject> panelRunEnd;  // the root, built inactive
  Ref<Label> textTitle, textScore, textCoin, textBestScore;
  Ref<Button> buttonGoHome, buttonPlay;

  static PanelRunEnd Build(Transform* parent, Component* behaviour);
};
