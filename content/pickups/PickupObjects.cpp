/*
 * Assembles pickups as a root carrying a trigger sphere and an item record, with the mesh on a
 * child. Build takes the mesh from PickupModels and the sphere's size from TouchRadius, and lets
 * GroundHeight decide whether the sphere is raised. MissionModel and LetterModel instead hand out
 * templates that add such a child to the root they are given. Both lists of templates are filled
 * on first request and kept in statics.
 */
#include "content/pickups/PickupObjects.h"

#include <string>

#include "content/pickups/PickupModels.h"
#include "engine/core/Template.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "track/ItemInformation.h"
#include "track/MoveToMagnet.h"

namespace {
// Power-ups are drawn larger than coins, so they read as something special from far away.
constexpr float kItemScale = 1.35f;

// The scale goes on the child and not on the root, so the trigger sphere keeps its own radius
// however large the look is drawn.
void AddLook(GameObject& root, const MeshPtr& mesh, float scale) {
  GameObject* look = GameObject::Create("Look", root.transform);
  look->transform->localScale = {scale, scale, scale};
  look->AddComponent<MeshRenderer>(mesh, PickupModels::Paint());
}

// The builder captures the mesh by value, so it keeps its own handle after this call returns.
// Callers store the address of the result, so a registered template must stay where it is.
const Template& ModelTemplate(const std::string& name, MeshPtr mesh) {
  return Templates::Register({name, [mesh](GameObject& root) { AddLook(root, mesh, kItemScale); }});
}
}  // namespace

const char* PickupObjects::KindName(TypeItems kind) {
  // The enum's value is the index here: a kind inserted or moved in TypeItems needs the same
  // change in this list, and the bound of 20 below must match its length.
  static const char* const names[] = {"Coin",         "Key",        "Sneaker",     "Magnet",
                                      "Jetpack",      "Trampoline", "XPoint",      "Hoverboard",
                                      "ScoreBooster", "HeadStart",  "MysteryBox",  "Hoverbike",
                                      "Balloon",      "Missions",   "Challenge",   "NextGate",
                                      "RoadBonus",    "BoxBonus",   "startTunner", "endTunner"};
  int k = static_cast<int>(kind);
  return k >= 0 && k < 20 ? names[k] : "Pickup";
}

// A height of exactly 0 also tells Build that the kind is a ground piece whose trigger must be
// raised.
float PickupObjects::GroundHeight(TypeItems kind) {
  switch (kind) {
    case TypeItems::coin:
      return 1;
    case TypeItems::trampoline:
    case TypeItems::roadBonus:
      return 0;  // they stand on the ground: their looks start at their origin
    default:
      return 1.3f;
  }
}

float PickupObjects::TouchRadius(TypeItems kind) {
  switch (kind) {
    case TypeItems::coin:
      return 0.6f;
    case TypeItems::trampoline:
      return 1.3f;
    case TypeItems::roadBonus:
      return 1.5f;
    default:
      return 0.8f;
  }
}

GameObject* PickupObjects::Build(Transform* parent, TypeItems kind, bool heightItem) {
  GameObject* root = GameObject::Create(KindName(kind), parent);
  bool coin = kind == TypeItems::coin;
  if (MeshPtr look = PickupModels::Look(kind)) AddLook(*root, look, coin ? 1.0f : kItemScale);
  auto* trigger = root->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = TouchRadius(kind);
  // Ground pieces are touched around their middle, not at their feet.
  if (GroundHeight(kind) == 0) trigger->center = {0, kGroundTouchHeight, 0};
  auto* item = root->AddComponent<ItemInformation>();
  item->typeItem = kind;
  item->heightItem = heightItem;
  // The look was added before anything else, so it is child 0; a kind without one leaves meshShow
  // untouched.
  if (root->transform->childCount() > 0) item->meshShow = root->transform->GetChild(0)->gameObject;
  // Coins turn quicker than power-ups, so a row glitters.
  item->speedRotate = coin ? 180 : 90;
  // Made with the coin, so that a magnet's pull adds nothing to it in the run.
  if (coin) MoveToMagnet::Of(*root);
  return root;
}

const Template* PickupObjects::MissionModel(int kind) {
  // The first call registers all the mission models, even if its own index is then turned away
  // below.
  static std::vector<const Template*> models = [] {
    std::vector<const Template*> list;
    for (int k = 0; k < PickupModels::kMissionKinds; ++k)
      list.push_back(
          &ModelTemplate("MissionModel" + std::to_string(k), PickupModels::MissionLook(k)));
    return list;
  }();
  if (kind < 0 || kind >= static_cast<int>(models.size())) return nullptr;
  return models[static_cast<size_t>(kind)];
}

const Template* PickupObjects::LetterModel(char letter) {
  static std::vector<const Template*> models = [] {
    std::vector<const Template*> list;
    for (char c = 'A'; c <= 'Z'; ++c)
      list.push_back(&ModelTemplate(std::string("LetterModel") + c, PickupModels::LetterLook(c)));
    return list;
  }();
  if (letter < 'A' || letter > 'Z') return nullptr;
  // The list was filled from 'A' upward, so 'C' gives index 2.
  return models[static_cast<size_t>(letter - 'A')];
}
