/*
 * Registers the builders of the pursuer and of his car under the names in the header. BuildEnemy
 * puts the figure, the Animation, the EnemyController and the ShadowFixed on one root, then gives
 * the controller its animation and clips, and the shadow its template, probe and layer mask.
 */
#include "content/pursuer/Pursuer.h"

#include "content/heroes/Heroes.h"
#include "content/pursuer/PoliceCar.h"
#include "content/pursuer/PursuerClips.h"
#include "content/pursuer/PursuerFigure.h"
#include "engine/anim/Animation.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "track/EnemyController.h"
#include "track/ShadowFixed.h"

namespace {
void BuildEnemy(GameObject& root) {
  BuildPursuerFigure(root.transform);
  auto* animation = root.AddComponent<Animation>();
  // No clip may start by itself: the controller holds both the animation and the clips.
  animation->playAutomatically = false;
  auto* enemy = root.AddComponent<EnemyController>();
  const PursuerClips& clips = ThePursuerClips();
  enemy->aniEnemy = animation;
  enemy->aniRun = clips.run;
  enemy->aniJump = clips.jump;
  enemy->aniFall = clips.fall;
  enemy->aniStan = clips.stun;
  enemy->aniAttack = clips.attack;
  enemy->aniIdleStart = clips.idleStart;
  // Scene places: close enough behind the runner to be seen over the camera's shoulder, and far
  // enough back to be out of the picture.
  enemy->pointZNear = -4;
  enemy->pointZFar = -30;
  enemy->pointX = 0;

  GameObject* probe = GameObject::Create("pointCheckRay", root.transform);
  // Raised by 1, so that a ray from the probe starts above the root's origin and not level with
  // it.
  probe->transform->localPosition = {0, 1, 0};
  auto* shadow = root.AddComponent<ShadowFixed>();
  shadow->fakeShadow = &Heroes::ShadowTemplate();
  shadow->pointRaycast = probe;
  shadow->colliderAllow = LayerMask::GetMask({"ZRV-Terrain"}).value;
}
}  // namespace

void Pursuer::Register() {
  Templates::Register({enemyTemplate, BuildEnemy});
  Templates::Register({carTemplate, BuildPoliceCar});
}
