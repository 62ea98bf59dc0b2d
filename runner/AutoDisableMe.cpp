/*
 * Switches objects off, either once a watched picture has a sprite or when DisableObjects is
 * called.
 */
#include "runner/AutoDisableMe.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Picture.h"

// While imageCheck refers to no picture, the object stays on.
void AutoDisableMe::FixedUpdate() {
  if (Picture* picture = imageCheck.Get(); picture && picture->sprite) gameObject->SetActive(false);
}

const MethodTable& DisableMe::Methods() const {
  static const MethodTable table = MethodTable().Add<&DisableMe::DisableObjects>("DisableObjects");
  return table;
}

void DisableMe::DisableObjects() {
  gameObject->SetActive(false);
}
