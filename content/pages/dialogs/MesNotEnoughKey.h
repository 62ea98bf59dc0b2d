#pragma once
// The not-enough-keys dialog: over a shade, a box with the keys a revival needs, the keys owned
// and two buttons, apply (try the revival again) and cancel (end the run). Built inactive; the
// save-me dialog opens it.

#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class GameObject;
class Transform;

struct MesNotEnoughKey {
  Ref<GameObject> mesNotEnoughKey;            // the root, with MessageBuyKeys
  Ref<Label> textNeedKeys, textTotalKeySave;  // written by the main page

  static MesNotEnoughKey Build(Transform* parent);
};
