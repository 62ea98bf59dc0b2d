/*
 * Keeps a chain of delayed calls going: Start invokes PlayAnimation by name after a random delay,
 * and PlayAnimation invokes itself again the same way.
 */
#include "runner/CallAniRandom.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "state/Modules.h"

const MethodTable& CallAniRandom::Methods() const {
  static const MethodTable table =
      MethodTable().Add<&CallAniRandom::PlayAnimation>("PlayAnimation");
  return table;
}

void CallAniRandom::Start() {
  Invoke("PlayAnimation", Random::Range(timeRandom.x, timeRandom.y));
}

void CallAniRandom::PlayAnimation() {
  Transform* parent = transform->parent();
  GameObject* page = Modules::containMainGame.Get();
  // Looks at the object's own flag, its direct parent's and the page's.
  bool shown = gameObject->activeSelf() && (!parent || parent->gameObject->activeSelf()) && page &&
               page->activeSelf();
  if (shown)
    if (Animator* animator = myAnimator.Get()) animator->SetTrigger(nameTrigger);
  // Runs when hidden too, or the first skipped trigger would end the chain.
  Invoke("PlayAnimation", Random::Range(timeRandom.x, timeRandom.y));
}
