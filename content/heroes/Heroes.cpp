#include "content/heroes/Heroes.h"

#include "content/heroes/HeroClips.h"
#include "content/heroes/HeroFigure.h"
#include "content/heroes/ItemModels.h"
#include "engine/anim/Animation.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "runner/CheckUseSkis.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "track/ShadowFixed.h"

const Template& Heroes::ShadowTemplate() {
  static const Template& recipe = Templates::Register(
      {"FakeShadow", [](GameObject& root) { BlobShadow::Create(root.transform, 1.4f); }});
  return recipe;
}

namespace {

GameObject* Point(const char* name, Transform* parent, Vector3 at) {
  GameObject* p = GameObject::Create(name, parent);
  p->transform->localPosition = at;
  return p;
}

// The empty bone a ridden board hangs under: under the feet of the board pose, which stands the
// runner as high as the board floats.
GameObject* BoardBone(GameObject& figure) {
  GameObject* bone = GameObject::Create(ItemModels::boardBone, figure.transform);
  bone->transform->localPosition = {0, ItemModels::kHoverHeight, 0.1f};
  return bone;
}

// The spare board carried on the back while the player owns boards and rides none.
GameObject* SpareBoard(GameObject& figure) {
  GameObject* chest = Modules::GetChildGameObject(&figure, HeroBones::chest);
  GameObject* spare = Instantiate(*ItemModels::Board().model, chest->transform);
  spare->name = "SpareSkis";
  // Slung across the back, small enough to leave the runner's shape whole from behind.
  spare->transform->localPosition = {0, 0.14f, -0.19f};
  spare->transform->localRotation = Quaternion::Euler(0, 0, 28) * Quaternion::Euler(-90, 0, 0);
  spare->transform->localScale = {0.36f, 0.36f, 0.36f};
  if (GameObject* glow = Modules::GetChildGameObject(spare, ItemModels::hoverGlow))
    glow->SetActive(false);
  return spare;
}

void BuildHero(GameObject& root, const HeroLook& look, const char* id, const char* body) {
  const int heroLayer = LayerMask::NameToLayer("ZRV-Hero");
  root.layer = heroLayer;
  ItemModels::Register();
  GameObject* figure = BuildHeroFigure(root.transform, look);
  GameObject* collider = GameObject::Create("myCollider", root.transform);
  collider->layer = heroLayer;
  collider->transform->localPosition = {0, 1, 0};
  collider->transform->localScale = {0.9f, 2, 0.9f};
  collider->AddComponent<BoxCollider>();

  auto* rb = root.AddComponent<Rigidbody>();
  rb->freezeRotation = true;
  auto* animation = root.AddComponent<Animation>();
  animation->playAutomatically = false;

  auto* hero = root.AddComponent<HeroController>();
  hero->idHero = id;
  hero->codeBody = body;
  hero->aniHero = animation;
  hero->myCollider = collider;
  hero->pointCheckRay = Point("pointCheckRay", root.transform, {0, 1, 0});
  hero->pointShowHero = Point("pointShowHero", root.transform, {0, 1.2f, 0});
  hero->mySkis = &ItemModels::Board();
  auto* spare = root.AddComponent<CheckUseSkis>();
  spare->boneControllSkis = BoardBone(*figure);
  spare->meshShowSkis = SpareBoard(*figure);
  // Scene tuning: lane changes and jumps quick enough for the track's speed.
  hero->numSpeedAni = 1;
  hero->speedMoveLeftRight = 12;
  hero->speedJumpNormal = 7.5f;
  hero->speedJumpPower = 8.5f;
  hero->speedMoveBack = 8;
  // Flights climb to their height in two to three seconds.
  hero->speedJumpRocket = hero->speedJumpCable = hero->speedJumpJumper = 6;
  // The balloon climbs in a few seconds and stays up a while over the new scene.
  hero->speedBalloonFly = 14;
  hero->timeFlying = 2.5f;
  // Every slot at once: the runner and the clip set share one list of slots.
  static_cast<HeroClipSlots&>(*hero) = HeroClips();

  auto* shadow = root.AddComponent<ShadowFixed>();
  shadow->fakeShadow = &Heroes::ShadowTemplate();
  shadow->pointRaycast = hero->pointCheckRay;
  shadow->colliderAllow = LayerMask::GetMask({"ZRV-Terrain"}).value;
}
}  // namespace

void Heroes::Register() {
  Templates::Register(
      {firstHero, [](GameObject& root) { BuildHero(root, HeroLook{}, "001", "N01"); }});
}
