#pragma once
// A counter that counts up to its new value in a few physics steps while it swells to a colour
// and back: the pages' coin, key and score counters use it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class EffectUpScore : public Component {
 public:
  int timeEffect = 10;  // counting steps
  int runTime = 0;
  int timeHalfEffect = 5;  // timeEffect / 2, set when it wakes
  Color colorEffect{1, 0.92f, 0.016f, 1};
  int addSizeFont = 5;
  Ref<Label> myText;  // its own label unless set
  bool mesEffect = false;
  Color oldColor;
  float oldSize = 0;
  float stepScore = 0;
  Color stepColor;
  float stepSize = 0;
  bool runUp = true;
  float scoreNew = 0;
  float scoreRun = 0;

  void Awake() override;
  void FixedUpdate() override;
  void StartEffect(float score);
};
