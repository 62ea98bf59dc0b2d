/*
 * Update keeps a single shadow object, made at the first ground hit and from then on only moved,
 * shown or hidden. With neither the main page nor the high-score page active it returns early,
 * leaving the shadow as it was. RemoveShadow also clears the reference, so a later hit makes a new
 * one.
 */
#include "track/ShadowFixed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "state/Modules.h"

void ShadowFixed::RemoveShadow() {
  if (GameObject* shadow = shadowShow.Get()) Destroy(shadow);
  shadowShow = nullptr;
}

void ShadowFixed::SetActiveShadow(bool value) {
  if (GameObject* shadow = shadowShow.Get()) shadow->SetActive(value);
}

void ShadowFixed::Update() {
  GameObject* mainPage = Modules::containMainGame.Get();
  GameObject* bestPage = Modules::containHighScore.Get();
  bool bestShown = bestPage && bestPage->activeInHierarchy();
  if (!bestShown && !(mainPage && mainPage->activeInHierarchy())) return;
  GameObject* shadow = shadowShow.Get();
  if (Modules::statusGame == StatusGame::bonusEffect) {
    if (shadow) shadow->SetActive(false);
    return;
  }
  Vector3 from = pointRaycast ? pointRaycast->transform->position() : transform->position();
  RaycastHit hit;
  if (!Physics::Raycast(from, Vector3::down(), hit, 50, colliderAllow)) {
    if (shadow) shadow->SetActive(false);
    return;
  }
  if (!shadow && fakeShadow) {
    // The high-score page takes precedence when both pages are active.
    GameObject* parent = bestShown ? bestPage : mainPage;
    shadow = Instantiate(*fakeShadow, hit.point, Quaternion::identity());
    shadow->transform->SetParent(parent->transform, true);
    shadowShow = shadow;
  } else if (shadow && !shadow->activeSelf()) {
    shadow->SetActive(true);
  }
  // Lifted off the surface so the two do not lie in one plane: ground at y 2 puts the shadow at
  // 2.1.
  if (shadow) shadow->transform->SetPosition(hit.point + Vector3{0, 0.1f, 0});
}
