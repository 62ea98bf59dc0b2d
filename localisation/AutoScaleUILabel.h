#pragma once
// A frame that grows with its label's text: each frame the background is widthStart plus
// widthPerUnit for every character the player sees, and the label keeps the margin it had
// inside the frame when it started. Both are placed at a point (their width is their sizeDelta).
// Characters are counted as shown: markup tags are not characters, and a Cyrillic or CJK letter
// counts once however many bytes it takes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class RectTransform;

class AutoScaleUILabel : public Component {
 public:
  float widthStart = 0;
  float widthPerUnit = 0;
  Ref<RectTransform> background;

  void Start() override;
  void Update() override;

 private:
  Ref<Label> myText;
  float deltaWidth = 0;
};
