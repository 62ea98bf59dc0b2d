/*
 * Counts a label up from 0 to a score while its colour and font size swell and return. Awake keeps
 * the resting look, StartEffect works out the change per step, and FixedUpdate applies it while
 * mesEffect is set.
 */
#include "pages/EffectUpScore.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"

namespace {
std::string Whole(float value) {
  return std::to_string(static_cast<long long>(std::llround(value)));
}
Color Plus(Color a, Color b, float sign) {
  return {a.r + sign * b.r, a.g + sign * b.g, a.b + sign * b.b, a.a + sign * b.a};
}
}  // namespace

void EffectUpScore::Awake() {
  if (!myText.Get()) myText = GetComponent<Label>();
  timeHalfEffect = timeEffect / 2;
  if (Label* text = myText.Get()) {
    oldColor = text->color;
    oldSize = text->fontSize;
  }
}

void EffectUpScore::StartEffect(float score) {
  scoreNew = score;
  // A score of 50 over 10 steps adds 5 a step.
  stepScore = timeEffect > 0 ? score / static_cast<float>(timeEffect) : score;
  // The 1 avoids a division by zero when timeEffect is below 2.
  float half = static_cast<float>(timeHalfEffect > 0 ? timeHalfEffect : 1);
  stepColor = {(colorEffect.r - oldColor.r) / half, (colorEffect.g - oldColor.g) / half,
               (colorEffect.b - oldColor.b) / half, (colorEffect.a - oldColor.a) / half};
  stepSize = static_cast<float>(addSizeFont) / half;
  scoreRun = 0;
  runTime = 0;
  runUp = true;
  mesEffect = true;
}

void EffectUpScore::FixedUpdate() {
  if (!mesEffect) return;
  Label* text = myText.Get();
  if (!text) {
    mesEffect = false;
    return;
  }
  scoreRun += stepScore;
  text->text = Whole(scoreRun);
  // With timeHalfEffect 5 the pulse takes 12 physics steps: five up, one to turn, five down, one
  // to settle.
  if (runTime < timeHalfEffect) {
    ++runTime;
    float sign = runUp ? 1.0f : -1.0f;
    text->color = Plus(text->color, stepColor, sign);
    text->fontSize = std::round(text->fontSize + sign * stepSize);
    return;
  }
  if (runUp) {
    runUp = false;
    runTime = 0;
    return;
  }
  // The pulse is over: the exact value, at rest.
  mesEffect = false;
  text->text = Whole(scoreNew);
  text->color = oldColor;
  text->fontSize = std::round(oldSize);
}
