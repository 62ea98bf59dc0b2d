#include "content/heroes/Heroes.h"

#include "content/heroes/HeroClips.h"
#include "content/heroes/HeroFigure.h"
#include "engine/anim/Animation.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "runner/HeroController.h"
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

// The hoverboard slot under the feet; shown while a board is worn.
GameObject* Hoverboard(Transform* parent) {
  GameObject* board = GameObject::Create("Skis", parent);
  board->transform->localPosition = {0, 0.02f, 0.1f};
  GameObject* deck = GameObject::Create("Deck", board->transform);
  deck->AddComponent<MeshRenderer>(Mesh::Box({0.7f, 0.08f, 1.9f}),
                                   std::make_shared<Material>("Board", Color(0.1f, 0.8f, 0.9f)));
  GameObject* stripe = GameObject::Create("Stripe", board->transform);
  stripe->transform->localPosition = {0, 0.045f, 0};
  stripe->AddComponent<MeshRenderer>(
      Mesh::Box({0.2f, 0.01f, 1.7f}),
      std::make_shared<Material>("BoardStripe", Color(1, 0.9f, 0.1f)));
  board->SetActive(false);
  return board;
}

void BuildHero(GameObject& root, const HeroLook& look, const char* id, const char* body) {
  const int heroLayer = LayerMask::NameToLayer("ZRV-Hero");
  root.layer = heroLayer;
  BuildHeroFigure(root.transform, look);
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
  hero->mySkis = Hoverboard(root.transform);
  // Scene tuning: lane changes and jumps quick enough for the track's speed.
  hero->numSpeedAni = 1;
  hero->speedMoveLeftRight = 12;
  hero->speedJumpNormal = 7.5f;
  hero->speedJumpPower = 8.5f;
  hero->speedMoveBack = 8;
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
