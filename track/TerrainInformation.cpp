#include "track/TerrainInformation.h"

#include "state/Modules.h"
#include "track/BarrierController.h"
#include "track/ItemInformation.h"

namespace {
void AppendChildren(GameObject* group, std::vector<GameObject*>& list) {
  if (!group) return;
  for (Transform* child : group->transform->children()) list.push_back(child->gameObject);
}

void AppendGrandchildren(GameObject* group, std::vector<GameObject*>& list) {
  if (!group) return;
  for (Transform* child : group->transform->children()) AppendChildren(child->gameObject, list);
}
}  // namespace

void TerrainInformation::GetStart() {
  listDisplays.clear();
  listInsteads.clear();
  AppendChildren(containDisplays.Get(), listDisplays);
  AppendChildren(containInsteads.Get(), listInsteads);
  // Coins sit one level deeper, inside rows, so the coins are listed and their rows are not.
  AppendGrandchildren(coinDisplays.Get(), listDisplays);
  AppendGrandchildren(coinInsteads.Get(), listInsteads);
  for (const Ref<GameObject>& group : listObjectChilds) {
    GameObject* g = group.Get();
    if (!g) continue;
    // A group that is itself a barrier or pickup is listed ahead of its children; a plain group
    // adds only its children.
    if (g->GetComponent<BarrierController>() || g->GetComponent<ItemInformation>())
      listDisplays.push_back(g);
    AppendChildren(g, listDisplays);
  }
  listOriginPointDisplays.clear();
  listOriginPointInsteads.clear();
  // Positions are taken as they stand at this call and become the places every later laying
  // returns to, so nothing may have moved yet.
  for (GameObject* d : listDisplays) listOriginPointDisplays.push_back(d->transform->localPosition);
  for (GameObject* i : listInsteads) listOriginPointInsteads.push_back(i->transform->localPosition);
}

// Activation comes before CallStart, which decides whether a pickup shows; the other way round it
// would bring back one that had just hidden itself.
void TerrainInformation::RestartDisplay(GameObject& display) {
  display.SetActive(true);
  if (BarrierController* barrier = display.GetComponent<BarrierController>())
    barrier->CallStart();
  else if (auto* item = display.GetComponent<ItemInformation>())
    item->CallStart();
}

void TerrainInformation::ShowReplacement(GameObject& other) {
  other.SetActive(true);
  if (BarrierController* barrier = other.GetComponent<BarrierController>()) {
    barrier->CallStart();
  } else if (auto* item = other.GetComponent<ItemInformation>()) {
    item->CallStart();
  } else {
    // A group of pickups (a coin row) stands in as a whole.
    for (Transform* child : other.transform->children()) {
      // Coins taken earlier were switched off one by one, so activating the row alone would not
      // bring them back.
      child->gameObject->SetActive(true);
      if (auto* part = child->gameObject->GetComponent<ItemInformation>()) part->CallStart();
    }
  }
}

void TerrainInformation::HideInstead(int index) {
  GameObject* o = listInsteads[index];
  o->transform->localPosition = listOriginPointInsteads[index];
  o->SetActive(false);
}

void TerrainInformation::ShowDisplay(int index) {
  GameObject* o = listDisplays[index];
  o->transform->localPosition = listOriginPointDisplays[index];
  RestartDisplay(*o);
}

void TerrainInformation::Restart(bool handleSafe) {
  if (GameObject* sides = objectTwoSide.Get()) sides->SetActive(Modules::reducedEffect != 2);
  if (handleSafe) {
    // Starting again from zero lets a new laying replace one that Update has not finished.
    runReset = 0;
    typeReset = 0;
    startReset = true;
    return;
  }
  // Stops a spread-out laying still under way, which would otherwise go on restarting objects
  // after this one is done.
  startReset = false;
  for (int i = 0; i < static_cast<int>(listInsteads.size()); ++i) HideInstead(i);
  for (int i = 0; i < static_cast<int>(listDisplays.size()); ++i) ShowDisplay(i);
}

void TerrainInformation::Update() {
  if (!startReset) return;
  // Each turn handles one object, or switches phase; the switch to the display objects takes a
  // turn of its own, the end of the display objects ends the frame's work.
  for (int turn = 0; turn < handelPerTime; ++turn) {
    if (typeReset == 0) {
      if (runReset < static_cast<int>(listInsteads.size())) {
        HideInstead(runReset++);
      } else {
        runReset = 0;
        typeReset = 1;
      }
    } else if (runReset < static_cast<int>(listDisplays.size())) {
      ShowDisplay(runReset++);
    } else {
      runReset = 0;
      typeReset = 0;
      startReset = false;
      return;
    }
  }
}
