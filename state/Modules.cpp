/*
 * Shared helpers for sound, number parsing, item times, worn models, ads and swipe settings,
 * working on the static fields of Modules. Short sounds go through a set of shared players, worn
 * item models through KeptCopies, and the terrain update through a hook in RunSeams. Static state
 * outlives a scene; ResetAll puts the listed fields back to their starting values.
 */
#include "state/Modules.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/ads/Ads.h"
#include "state/KeptCopies.h"
#include "state/RunSeams.h"
#include "state/SwipeThresholds.h"

namespace {
// Returns false when the sound is dropped (at most one coin sound per 0.1 s).
bool ApplyCoinPitch(float now) {
  if (now - Modules::oldTimePlayCoin < 0.1f) return false;
  // Coins in quick succession climb in pitch. With coins at 1.0, 1.05 and 1.2 seconds the first
  // starts at the minimum, the second is dropped, and the third, 0.2 after the first, is one step
  // higher; a gap of 0.5 or more starts over.
  if (Modules::oldTime == 0 || now - Modules::oldTime >= 0.5f)
    Modules::pitchCoin = Modules::minPitchCoin;
  else
    Modules::pitchCoin =
        std::fmin(Modules::pitchCoin + Modules::numChangePith, Modules::maxPitchCoin);
  Modules::oldTime = now;
  return true;
}

// Prefers an idle player. When all are busy the first live one is returned, and the new clip takes
// over from its sound; null means no live player is left.
AudioSource* FreePlayer() {
  AudioSource* first = nullptr;
  for (const Ref<AudioSource>& ref : Modules::audioSource) {
    AudioSource* player = ref.Get();
    if (!player) continue;
    if (!first) first = player;
    if (!player->isPlaying()) return player;
  }
  return first;
}

// Both ends move by the same amount, so the range keeps its width: with 2 per level, 10 to 12 at
// level 3 becomes 16 to 18.
Vector2 Widen(Vector2 range, int level) {
  float add = Modules::timeAddPerLevel * static_cast<float>(level);
  return {range.x + add, range.y + add};
}
}  // namespace

void Modules::ResetAll() {
// The list in ModulesFields.h expands here to one assignment per entry, so a field missing from
// that list keeps its value.
#define VALUE(section, type, name, value) name = value;
#define HANDLE VALUE
#include "state/ModulesFields.h"
#undef HANDLE
#undef VALUE
}

void Modules::PlayAudioClipFree(const AudioClipPtr& clip, bool typeCoin) {
  if (!clip || volumeAction < 1 || audioSource.empty()) return;
  float now = Time::time;
  if (typeCoin && !ApplyCoinPitch(now)) return;
  AudioSource* player = FreePlayer();
  if (!player) return;
  player->clip = clip;
  if (typeCoin) {
    player->pitch = pitchCoin;
    oldTimePlayCoin = now;
  } else {
    // Players are shared, so the pitch of an earlier coin has to be undone.
    player->pitch = 1;
  }
  player->Play();
}

void Modules::PlayAudioClipLoop(const AudioClipPtr& clip, GameObject* target) {
  if (!target) return;
  AudioSource* player = target->GetComponent<AudioSource>();
  if (!player) player = target->AddComponent<AudioSource>();
  player->clip = clip;
  player->loop = true;
  player->volume = static_cast<float>(volumeBackground);
  player->Play();
}

int Modules::SecondsToTimePerFrame(float seconds) {
  // Neither 0.3 nor 0.02 is exact in binary, so a duration of a whole number of steps can divide
  // to a hair above it (0.3 / 0.02 = 15.000001); such a quotient counts as that whole number.
  double steps = static_cast<double>(seconds) / static_cast<double>(Time::fixedDeltaTime);
  double whole = std::round(steps);
  // The tolerance grows with the count. At 15 it is about 0.000007, so 15.000001 gives 15 where
  // rounding up alone would give 16; a true part step such as 15.5 still gives 16.
  if (std::fabs(steps - whole) <= std::fabs(whole) * 4 * FLT_EPSILON)
    return static_cast<int>(whole);
  return static_cast<int>(std::ceil(steps));
}

// No character is refused: each counts as its code minus 48, so "-5" gives -25 because the minus
// sign counts as -3. An empty text gives 0. Clamping after every character keeps the 64-bit value
// from overflowing on long text.
int Modules::IntParseFast(std::string_view text) {
  int64_t value = 0;
  for (char c : text) {
    value = value * 10 + (static_cast<unsigned char>(c) - 48);
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
  }
  return static_cast<int>(value);
}

int Modules::IntParseSigned(std::string_view text) {
  if (text.empty() || text.front() != '-') return IntParseFast(text);
  std::string_view digits = text.substr(1);
  // "--5" or "-5x" is no saved number of ours.
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  // The magnitude stops at INT_MAX, so the lowest result is -2147483647; a lone minus sign gives
  // 0.
  int64_t magnitude = IntParseFast(digits);
  int64_t value = -magnitude;
  return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

Vector2 Modules::GetTimeItemUse(TypeItems kind) {
  switch (kind) {
    case TypeItems::sneaker:
      return Widen(timeUsePower, levelUpgradePower);
    case TypeItems::magnet:
      return Widen(timeUseMagnet, levelUpgradeMagnet);
    case TypeItems::jetpack:
      return Widen(timeUseRocket, levelUpgradeRocket);
    case TypeItems::xpoint:
      return Widen(timeUseXPoint, levelUpgradeXPoint);
    case TypeItems::hoverbike:
      return Widen(timeUseCable, levelUpgradeCable);
    // Kinds without a case of their own, coin among them, get the skis times.
    default:
      return Widen(timeUseSkis, levelUpgradeSkis);
  }
}

// Searches depth first and leaves out the object itself; when a name occurs twice, a match deep
// inside one child comes before a later sibling.
GameObject* Modules::GetChildGameObject(GameObject* object, std::string_view name) {
  if (!object) return nullptr;
  for (Transform* child : object->transform->children()) {
    if (child->gameObject->name == name) return child->gameObject;
    if (child->childCount() > 0)
      if (GameObject* found = GetChildGameObject(child->gameObject, name)) return found;
  }
  return nullptr;
}

GameObject* Modules::SetModelUseItem(GameObject* target, std::string_view codeBody,
                                     const ItemAddHero* itemAdd, std::string_view nameItem,
                                     bool autoScale) {
  if (!target || !itemAdd || !itemAdd->model) return nullptr;
  const SetupItemBody* setup = nullptr;
  for (const SetupItemBody& s : itemAdd->setupItem)
    if (s.codeBody == codeBody) {
      setup = &s;
      break;
    }
  // Placement and bone are looked up before a copy is taken, so giving up here leaves no copy
  // behind.
  if (!setup) return nullptr;
  GameObject* bone = GetChildGameObject(target, setup->nameBoneAdd);
  if (!bone) return nullptr;
  // Put on where the bone is, upright in the world, then hung on the bone keeping that.
  GameObject* copy = KeptCopies::Take(*itemAdd->model, nullptr);
  copy->transform->SetPosition(bone->transform->position());
  copy->transform->SetRotation(Quaternion::identity());
  // RemoveModelUseItem and HideModelUseItem find the copy by this name.
  copy->name = nameItem;
  copy->transform->SetParent(bone->transform, true);
  copy->transform->localPosition = setup->localPoint;
  copy->transform->SetLocalEulerAngles(setup->localAngle);
  if (autoScale)
    copy->transform->localScale = Vector3::Scale(copy->transform->localScale, setup->localScale);
  return copy;
}

void Modules::RemoveModelUseItem(GameObject* target, std::string_view nameItem) {
  KeptCopies::KeepOrDestroy(GetChildGameObject(target, nameItem));
}

GameObject* Modules::HideModelUseItem(GameObject* target, std::string_view nameItem) {
  GameObject* found = GetChildGameObject(target, nameItem);
  if (found) found->SetActive(false);
  return found;
}

void Modules::SetLayer(GameObject* object, std::string_view layerName, bool includeChildren) {
  if (!object) return;
  int layer = LayerMask::NameToLayer(layerName);
  if (layer < 0) return;
  object->layer = layer;
  if (!includeChildren) return;
  for (Transform* child : object->transform->children())
    SetLayer(child->gameObject, layerName, true);
}

void Modules::CheckShowAds() {
  // With timeShowInterstitial at 3, two calls only count and the third shows the ad and starts
  // over.
  if (runTimeShowInterstitial < timeShowInterstitial - 1) {
    ++runTimeShowInterstitial;
    return;
  }
  Ads::ShowInterstitial();
  runTimeShowInterstitial = 0;
}

void Modules::UpdateValueSensitivity() {
  GameObject* page = containMainGame.Get();
  SwipeThresholds* swipe = page ? page->GetComponentInChildren<SwipeThresholds>(true) : nullptr;
  if (!swipe) return;
  // A sensitivity of 50 gives 0, 80 gives -6 and 0 gives 10, so a higher setting needs a shorter
  // swipe.
  float offset = static_cast<float>(
      Mathf::RoundToInt(2.0f * static_cast<float>(50 - valueSensitivity) / 10.0f));
  // Added to the original distances, not the current ones, so repeated calls do not pile up.
  swipe->minSwipeDistX = swipe->originSwipeDistX + offset;
  swipe->minSwipeDistY = swipe->originSwipeDistY + offset;
}

bool Modules::CheckReceivedFB() {
  for (const std::string& code : listHeroUnlock)
    if (code == codeHeroReward) return true;
  return false;
}

void Modules::UpdateIndexRunTerrain() {
  if (RunSeams::updateIndexRunTerrain) RunSeams::updateIndexRunTerrain();
}
