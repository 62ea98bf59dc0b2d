#pragma once
// The language list dialog: a title, a scrolling column of rows (flag and the language's own
// name) and a close button. The first row, "Item", is built here; the dialog builds the others
// from the same recipe when it opens. Built inactive.

#include "engine/core/Object.h"

class GameObject;
class Transform;
class MessageListLanguage;

struct MesListLanguage {
  Ref<GameObject> messageListLanguage;  // the dialog's root
  Ref<MessageListLanguage> message;

  static MesListLanguage Build(Transform* parent);
};
