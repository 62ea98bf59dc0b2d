/*
 * Decides whether a pickup appears when it is laid, then spins, reveals and retires it. CallStart
 * makes the checks and sets startNow, without which Step does nothing. Coins and height items
 * start with their children hidden, and ShowItemsAt reveals them once they are in range.
 * FixedUpdate skips an item whose parent is group_, so such an item advances only when Step is
 * called for it.
 */
#include "track/ItemInformation.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "state/Modules.h"
#include "track/HighItemsController.h"
#include "track/MoveToMagnet.h"
#include "track/RunStateHiding.h"
#include "track/TerrainInformation.h"

namespace {
// Mission data that names no model is refused by the missions when it arrives; should some slip
// through, the pickup stays hidden and says so once per reason, not at every laying.
void RefuseOnce(const std::string& reason) {
  static std::string last;
  if (reason == last) return;
  last = reason;
  Log::Warning("pickup hidden: " + reason);
}

float RunnerZ() {
  GameObject* runner = Modules::mainCharacter.Get();
  return runner ? runner->transform->position().z : 0;
}
}  // namespace

bool ItemInformation::HiddenByRunState() const {
  return HiddenInRunState(transform->position().z <= Modules::rangeTakeOff);
}

bool ItemInformation::HiddenByMissions() const {
  if (typeItem == TypeItems::missions) return Modules::dataMissionsUse.empty();
  if (typeItem == TypeItems::challenge) return Modules::dataChallengeUse.empty();
  return false;
}

void ItemInformation::SetChildrenActive(bool value) {
  for (Transform* child : transform->children()) child->gameObject->SetActive(value);
}

void ItemInformation::CallStart() {
  // These tests come before the roll, so a pickup refused here neither draws a number nor brings
  // up its replacement.
  if (Modules::gameGuide == "YES" || HiddenByRunState() ||
      ((Modules::useRocket || Modules::useCable) && !heightItem) || HiddenByMissions()) {
    gameObject->SetActive(false);
    return;
  }
  // A sure pickup (every coin) draws no number: the roll could not fail, and the barriers' rolls
  // keep the sequence they had before the track carried coins.
  if (percentShow < 100 && Random::Range(0, 100) >= percentShow) {
    if (GameObject* other = objectOther.Get()) TerrainInformation::ShowReplacement(*other);
    gameObject->SetActive(false);
    return;
  }
  // The object itself stays active so that it keeps being stepped; only its children wait for
  // ShowItemsAt.
  if (typeItem == TypeItems::coin || heightItem) {
    SetChildrenActive(false);
    checkShowItems = true;
  }
  // Taken after the roll, so no model is made for a pickup that fails it.
  if ((typeItem == TypeItems::missions || typeItem == TypeItems::challenge) &&
      !TakeMissionModel()) {
    gameObject->SetActive(false);
    return;
  }
  // The turn for one physics step, worked out once per laying: a speedRotate of 100 with a step of
  // 0.02 s gives 2 degrees.
  spinStep_ = Quaternion::Euler(0, speedRotate * Time::fixedDeltaTime, 0);
  startNow = true;
}

bool ItemInformation::TakeMissionModel() {
  if (typeItem == TypeItems::missions) {
    int index = Modules::indexItemMissions;
    if (index < 0 || index >= static_cast<int>(Modules::listMissions.size()))
      return RefuseOnce("mission kind " + std::to_string(index) + " is not a known kind"), false;
    return ShowModel(Modules::listMissions[static_cast<size_t>(index)].model);
  }
  // The next letter the running challenge still needs.
  indexText = static_cast<int>(Modules::listTextColect.size());
  // With three letters required and one collected the index is 1, the second letter. With all
  // collected nothing is left to offer, and the pickup hides without a warning.
  if (indexText >= static_cast<int>(Modules::listTextRequire.size())) return false;
  valueText = Modules::listTextRequire[static_cast<size_t>(indexText)];
  for (const ListChallengeClass& letter : Modules::listChallenge)
    if (letter.value == valueText) return ShowModel(letter.model);
  RefuseOnce("the challenge letter \"" + valueText + "\" has no model");
  return false;
}

bool ItemInformation::ShowModel(const Template* model) {
  if (!model) return RefuseOnce("a mission or challenge model is missing"), false;
  // Each laying makes a new copy, so without this the models would pile up under the pickup.
  if (GameObject* old = meshShow.Get()) Destroy(old);
  GameObject* copy = Instantiate(*model, transform);
  copy->transform->localPosition = {};
  // Puts the model at child 0, the one FirstChildShown looks at.
  copy->transform->SetAsFirstSibling();
  meshShow = copy;
  return true;
}

void ItemInformation::ResetItem() {
  startNow = false;
  // Step adds to the rotation, so it is cleared here for the next use.
  if (GameObject* mesh = meshShow.Get()) mesh->transform->localRotation = Quaternion::identity();
}

void ItemInformation::FixedUpdate() {
  if (!startNow || (group_ && transform->parent() == group_)) return;
  Step(transform->position().z);
}

void ItemInformation::Step(float z) {
  if (!startNow) return;
  if (GameObject* mesh = meshShow.Get(); mesh && mesh->activeSelf())
    mesh->transform->localRotation = mesh->transform->localRotation * spinStep_;
  // Only during play does an item left far enough behind retire; it then skips the reveal below.
  if (Modules::statusGame == StatusGame::play && z <= -Modules::rangeHireBack) {
    gameObject->SetActive(false);
    return;
  }
  if (typeItem == TypeItems::coin || heightItem) ShowItemsAt(z);
}

void ItemInformation::UpdateShowItems() {
  ShowItemsAt(transform->position().z);
}

void ItemInformation::ShowItemsAt(float z) {
  // checkShowItems allows one reveal per laying.
  if (!startNow || !checkShowItems || IsPulled()) return;
  bool flying = Modules::useRocket || Modules::useCable;
  // Ground coins stay visible during a trampoline launch and wait only for the rocket or cable
  // ride to end; height items need one of the three flights.
  bool wanted = heightItem ? (Modules::useJumper || flying) : !flying;
  if (!wanted) return;
  // With the runner at 0 and a range of 60, an item at 60 is revealed, one at 61 waits, and one at
  // 0 or behind is not revealed.
  if (z > Modules::rangeShowCoin || z <= RunnerZ()) return;
  if (Modules::reducedEffect <= 1 && Modules::statusGame == StatusGame::play)
    if (HighItemsController* pool = HighItemsController::Pool()) pool->PlayEffectCoin(transform);
  SetChildrenActive(true);
  checkShowItems = false;
}

bool ItemInformation::IsPulled() const {
  auto* pull = GetComponent<MoveToMagnet>();
  return pull && pull->Pulling();
}

bool ItemInformation::FirstChildShown() const {
  return transform->childCount() > 0 && transform->GetChild(0)->gameObject->activeSelf();
}
