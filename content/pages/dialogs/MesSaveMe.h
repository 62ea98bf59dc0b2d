#pragma once
// The save-me dialog: over a shade that ends the run when tapped, a box with a ring that empties
// while the offer stands around the price in keys, the keys owned and the "Save me!" button. Built
// inactive; the runner opens it after a crash.

#include "engine/core/Object.h"

class GameObject;
class Transform;
class MessageSaveMe;

struct MesSaveMe {
  Ref<GameObject> mesSaveMeBox;  // the dialog's root
  Ref<MessageSaveMe> message;

  static MesSaveMe Build(Transform* parent);
};
