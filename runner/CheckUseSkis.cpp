/*
 * Each physics step it works out whether the spare board should show, and calls SetActive only on
 * a change.
 */
#include "runner/CheckUseSkis.h"

#include "engine/core/GameObject.h"
#include "state/Modules.h"

void CheckUseSkis::FixedUpdate() {
  GameObject* bone = boneControllSkis.Get();
  GameObject* spare = meshShowSkis.Get();
  if (!bone || !spare) return;
  bool show = bone->transform->childCount() == 0 && Modules::totalSkis > 0;
  if (spare->activeSelf() != show) spare->SetActive(show);
}
