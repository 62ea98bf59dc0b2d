/*
 * Lays a trail of pooled objects ahead of a flying runner and hands out pooled effects. During
 * play each physics step adds at most one coin, once the last one has come close enough, and
 * NewLaneRun draws the length of each stretch and the lane it runs in. A hidden object counts as
 * free, so deactivating one is all it takes to return it to the pool. oldIndexCoins names the coin
 * laid last, whose position times the next one.
 */
#include "track/HighItemsController.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "state/Modules.h"
#include "track/ItemInformation.h"
#include "track/PlayParticle.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
constexpr float kLaneSpacing = 5;

// An empty reference does not count as hidden, so callers may use an object that passes without
// another null check.
bool Hidden(const Ref<GameObject>& object) {
  GameObject* o = object.Get();
  return o && !o->activeSelf();
}

bool Flying() {
  return Modules::useJumper || Modules::useRocket || Modules::useCable;
}

GameObject* LastLaidSegment() {
  Camera* camera = Camera::main();
  auto* track = camera ? camera->GetComponent<TerrainController>() : nullptr;
  if (!track || track->listShowTerrain.empty()) return nullptr;
  return track->listShowTerrain.back()->gameObject;
}
}  // namespace

HighItemsController* HighItemsController::Pool() {
  GameObject* pool = Modules::poolOthers.Get();
  return pool ? pool->GetComponent<HighItemsController>() : nullptr;
}

void HighItemsController::Awake() {
  DontDestroyOnLoad(gameObject);
}

void HighItemsController::FixedUpdate() {
  // Outside play the trail is neither extended nor hidden, so a pause leaves it standing.
  if (Modules::statusGame != StatusGame::play) return;
  if (!Flying()) {
    if (!lockAllItem) {
      ResetAllItems();
      lockAllItem = true;
    }
    return;
  }
  lockAllItem = false;
  LayTrail();
}

void HighItemsController::LayTrail() {
  if (oldIndexCoins < 0 || oldIndexCoins >= static_cast<int>(listCoins.size())) return;
  GameObject* last = listCoins[static_cast<size_t>(oldIndexCoins)].Get();
  if (!last) return;
  // With the last coin hidden there is no position to measure from, so that same coin opens a new
  // run.
  if (!last->activeSelf()) {  // the trail starts in the current lane
    Lay(*last, static_cast<float>(indexLane) * kLaneSpacing);
    NewLaneRun(false);
    return;
  }
  // With the default values a coin is laid at z 27 and the next one waits until it has come to 22.
  if (last->transform->position().z > farMaxItems - distance) return;
  int index = FirstHiddenCoin();
  // Every coin is in use; the next step tries again.
  if (index < 0) return;
  float x = static_cast<float>(indexLane) * kLaneSpacing;
  if (oldLane != indexLane) {
    // One coin half-way marks the change of lane.
    x = 0.5f * kLaneSpacing * static_cast<float>(indexLane != 0 ? indexLane : oldLane);
    // Each change has the middle lane on one side: from 0 to 1 the coin lies at x 2.5, from -1 to
    // 0 at -2.5. Making the lanes equal puts the following coin fully in the new lane.
    oldLane = indexLane;
  }
  Lay(*listCoins[static_cast<size_t>(index)].Get(), x);
  ++runCoinLane;
  oldIndexCoins = index;
  // Half the shortest run, coin 8 for the default 15, is a count that each run reaches; testing
  // for equality allows one roll per run.
  if (runCoinLane == Mathf::RoundToInt(0.5f * rangeChange.x) &&
      (Random::Range(0, 100) < percentItems || Modules::useJumper))
    LayItemsBeside();
  if (runCoinLane >= totalCoinLane) NewLaneRun(true);
}

void HighItemsController::Lay(GameObject& object, float x) {
  object.SetActive(true);
  object.transform->SetPosition({x, heighItems, farMaxItems});
  // CallStart reads the object's z, so it has to follow the placing; it may also hide the object
  // again.
  if (auto* item = object.GetComponent<ItemInformation>()) item->CallStart();
  if (GameObject* segment = LastLaidSegment())
    object.transform->SetParent(segment->transform, true);
}

void HighItemsController::LayItemsBeside() {
  candidates_.clear();
  for (size_t i = 0; i < listItems.size(); ++i) {
    if (!Hidden(listItems[i])) continue;
    auto* item = listItems[i]->GetComponent<ItemInformation>();
    bool flight =
        item && (item->typeItem == TypeItems::jetpack || item->typeItem == TypeItems::hoverbike);
    // The jetpack and the hoverbike are offered only during a trampoline launch.
    if (flight && !Modules::useJumper) continue;
    candidates_.push_back(static_cast<int>(i));
  }
  int wanted = Modules::useJumper ? 2 : Random::Range(1, 3);
  // Too few free power-ups means none at all, not a smaller number.
  if (static_cast<int>(candidates_.size()) < wanted) return;
  // Never in the trail's own lane.
  int lanes[2] = {0, 0};
  if (wanted == 2) {
    // A trail in lane 0 gets -1 and 1, one in -1 gets 0 and 1, one in 1 gets 0 and -1.
    lanes[0] = indexLane == 0 ? -1 : 0;
    lanes[1] = indexLane == -1 ? 1 : indexLane == 1 ? -1 : 1;
  } else {
    lanes[0] = indexLane != 0 ? 0 : (Random::Range(0, 2) == 0 ? -1 : 1);
  }
  for (int k = 0; k < wanted; ++k) {
    int pick = Random::Range(0, static_cast<int>(candidates_.size()));
    Lay(*listItems[static_cast<size_t>(candidates_[static_cast<size_t>(pick)])].Get(),
        static_cast<float>(lanes[k]) * kLaneSpacing);
    // Without this the second pick could take the same object and move it away from its first
    // lane.
    candidates_.erase(candidates_.begin() + pick);
  }
}

void HighItemsController::NewLaneRun(bool changeLane) {
  if (changeLane) {
    oldLane = indexLane;
    // A side lane always leads back to the middle, so the trail never jumps across two lanes.
    indexLane = indexLane == 0 ? (Random::Range(0, 2) == 0 ? -1 : 1) : 0;
  }
  totalCoinLane = Random::Range(Mathf::RoundToInt(rangeChange.x), Mathf::RoundToInt(rangeChange.y));
  // Counting starts at 1, so a drawn length of 15 means 14 more coins before the next change.
  runCoinLane = 1;
}

int HighItemsController::FirstHiddenCoin() const {
  for (size_t i = 0; i < listCoins.size(); ++i)
    if (Hidden(listCoins[i])) return static_cast<int>(i);
  return -1;
}

void HighItemsController::ResetAllItems() {
  for (const std::vector<Ref<GameObject>>* list : {&listCoins, &listItems})
    for (const Ref<GameObject>& object : *list)
      if (GameObject* o = object.Get()) o->SetActive(false);
}

void HighItemsController::PlayEffectCoin(Transform* parent) {
  for (const Ref<GameObject>& effect : listParCoins) {
    GameObject* e = effect.Get();
    auto* particles = e ? e->GetComponent<ParticleSystem>() : nullptr;
    // Effects still playing are not cut short; when all are busy the request is dropped.
    if (!particles || particles->isPlaying()) continue;
    e->transform->SetParent(parent, false);
    e->transform->localPosition = {};
    e->SetActive(true);
    particles->Play();
    return;
  }
}

PlayParticle* HighItemsController::FreeEffect(const std::vector<Ref<GameObject>>& pool) {
  for (const Ref<GameObject>& effect : pool) {
    GameObject* e = effect.Get();
    auto* play = e ? e->GetComponent<PlayParticle>() : nullptr;
    if (play && !play->IsPlay()) return play;
  }
  return nullptr;
}

void HighItemsController::PlayEffectEatCoins(Vector3 point) {
  if (PlayParticle* effect = FreeEffect(listParEatCoins)) {
    effect->transform->SetPosition(point);
    effect->Play(true);
  }
}

void HighItemsController::PlayEffectEatItems(Vector3 point) {
  if (PlayParticle* effect = FreeEffect(listParEatItems)) {
    effect->transform->SetPosition(point);
    effect->Play(false);
  }
}
