#pragma once
// The loading screen: a sky-coloured backdrop, the power-up icons in a row and the resource list's
// waiting label near the bottom. The label is built empty; the resource list fills it in the
// current language.

#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class GameObject;
class Transform;

struct PageLoading {
  Ref<GameObject> containLoading;
  Ref<Label> textWaitMoment;

  static PageLoading Build(Transform* parent);
};
