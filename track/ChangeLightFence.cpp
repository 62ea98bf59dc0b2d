/*
 * Steps a lamp through its materials: each UpdateNewLight call picks the next one and schedules
 * the call after it, so the cycle keeps itself going once Start has queued the first.
 */
#include "track/ChangeLightFence.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

const MethodTable& ChangeLightFence::Methods() const {
  static const MethodTable table =
      MethodTable().Add<&ChangeLightFence::UpdateNewLight>("UpdateNewLight");
  return table;
}

void ChangeLightFence::Start() {
  lightRedNow = true;
  myMesh = gameObject->GetComponent<MeshRenderer>();
  Invoke("UpdateNewLight", Random::Range(timeChange.x, timeChange.y));
}

void ChangeLightFence::UpdateNewLight() {
  MaterialPtr next;
  if (lightRedNow) {
    next = lightGreen;
    // Both flags off stand for green. The order is red, green, yellow, red, or red, green, red
    // without a yellow material.
    lightRedNow = lightYellowNow = false;
  } else if (lightYellow && !lightYellowNow) {
    next = lightYellow;
    lightYellowNow = true;
  } else {
    next = lightRed;
    lightRedNow = true;
  }
  if (myMesh && next) myMesh->material = next;
  Invoke("UpdateNewLight", Random::Range(timeChange.x, timeChange.y));
}
