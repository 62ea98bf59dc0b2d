/*
 * Widens a frame with its label's visible text and keeps the label narrower by the margin measured
 * in Start.
 */
#include "localisation/AutoScaleUILabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

void AutoScaleUILabel::Start() {
  myText = GetComponent<Label>();
  auto* own = GetComponent<RectTransform>();
  if (RectTransform* frame = background.Get(); frame && own)
    deltaWidth = frame->sizeDelta.x - own->sizeDelta.x;
}

void AutoScaleUILabel::Update() {
  Label* label = myText.Get();
  RectTransform* frame = background.Get();
  auto* own = GetComponent<RectTransform>();
  if (!label || !frame || !own) return;
  // With widthStart 40, widthPerUnit 10 and deltaWidth 20, five characters make the frame 90 wide
  // and the label 70.
  float width = widthStart + widthPerUnit * Utf8::CountCharacters(label->shownText());
  frame->sizeDelta.x = width;
  own->sizeDelta.x = width - deltaWidth;
}
