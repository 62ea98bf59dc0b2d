// The start of a run and a revival: the shared state put back, and the save-me price.

#include <climits>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Picture.h"
#include "state/KeptCopies.h"
#include "state/Modules.h"
#include "state/RunSeams.h"

namespace {
// The highest revival count whose price still fits an int: 2^30 keys is no price anyone pays.
constexpr int kMaxPricedRevival = 30;

void Hide(const Ref<GameObject>& handle) {
  if (GameObject* object = handle.Get()) object->SetActive(false);
}

void DestroyChildren(const Ref<GameObject>& handle) {
  GameObject* parent = handle.Get();
  if (!parent) return;
  // Destroy detaches at once, so walk a copy of the list.
  std::vector<Transform*> children = parent->transform->children();
  for (Transform* child : children) Destroy(child->gameObject);
}

// Timer panels left from the last run wait for the next one; others go.
void KeepChildren(const Ref<GameObject>& handle) {
  GameObject* parent = handle.Get();
  if (!parent) return;
  // Each one leaves the list as it is kept, so walk it from the end.
  for (int i = parent->transform->childCount() - 1; i >= 0; --i)
    KeptCopies::KeepOrDestroy(parent->transform->GetChild(i)->gameObject);
}

void ResetPowerUpFlags() {
  Modules::useSkis = Modules::usePower = Modules::useMagnet = Modules::useRocket = false;
  Modules::useJumper = Modules::useXPoint = Modules::useCable = Modules::useBonus = false;
}

// The tutorial starts again at its first step, its panel showing the first hint.
void ResetGuidePanel() {
  Modules::stepGuide = 0;
  GameObject* panel = Modules::panelGameGuide.Get();
  if (!panel) return;
  for (Transform* child : panel->transform->children()) child->gameObject->SetActive(true);
  if (GameObject* text = Modules::GetChildGameObject(panel, "TextGuide"))
    if (auto* label = text->GetComponent<Label>()) label->text = "Swipe left";
  if (GameObject* arrow = Modules::GetChildGameObject(panel, "ArrowGuide"))
    arrow->transform->localRotation = Quaternion::identity();
  if (GameObject* icon = Modules::GetChildGameObject(panel, "IconItemBuy"))
    if (auto* picture = icon->GetComponent<Picture>()) picture->SetEnabled(false);
}

// The run's own values, as a run begins.
void ResetRunValues() {
  Modules::statusGame = StatusGame::menu;
  Modules::startBonusRoad = false;
  Modules::speedGame = 0.78f;
  Modules::speedAddMoreUse = 1;
  Modules::coinPlayer = 0;
  Modules::scorePlayer = 0;
  Modules::xPointPlayer = 1;
  Modules::numberXpoint = 1;
  ResetPowerUpFlags();
  Modules::allowUseHoverbike = true;
  Modules::distanceEnemy = 1;
  Modules::timeSaveMe = 0;
  Modules::totalMysteryBox = 0;
  Modules::pitchCoin = 0.95f;
  Modules::oldTime = 0;
  Modules::showScorePlay = false;
  Modules::runGameOverEffect = false;
  Modules::getPointFirst = false;
  // The run flow's own record of this run.
  Modules::causeEndRun.clear();
  Modules::runSettled = false;
}
}  // namespace

void Modules::ResetGame() {
  ResetRunValues();
  RunSeams::Call(RunSeams::resetMissions);
  RunSeams::Call(RunSeams::resetChallenge);
  for (const Ref<GameObject>* panel :
       {&panelHighScoreNow, &panelViewEnemy, &panelBonus, &panelBGEffectBonus,
        &panelTextEffectBonus, &panelTextEffectWinLose, &parentResultOnline})
    Hide(*panel);
  if (gameGuide == "YES") ResetGuidePanel();
  DestroyChildren(containButtonBuy);
  KeepChildren(containMesItems);
  if (Label* label = textXPointPlay.Get()) label->text = "x" + std::to_string(xPointPlayer);
  RunSeams::Call(RunSeams::resetPickups);
  startViewOnline = false;
  PrepareItemPanels();
}

int Modules::SaveMePrice() {
  if (timeSaveMe >= kMaxPricedRevival) return INT_MAX;
  return timeSaveMe < 0 ? 1 : 1 << timeSaveMe;
}

bool Modules::CanOfferSaveMe() {
  // A race is lost by the first crash: the runner leaves the room instead.
  return statusGame == StatusGame::over && !startViewOnline && !runSettled;
}

void Modules::RebornGame() {
  statusGame = StatusGame::play;
  speedAddMoreUse = 1;
  ResetPowerUpFlags();
  distanceEnemy = 2;
  timeSaveMe += 1;
  Hide(panelCrackGlass);
  runGameOverEffect = false;
  getPointFirst = false;
  causeEndRun.clear();
}

bool Modules::HandleReborn() {
  int price = SaveMePrice();
  // A settled run is over for good: its coins are already paid out.
  if (runSettled || totalKey < price) return false;
  totalKey -= price;
  SaveKey();
  RunSeams::Call(RunSeams::dropPowerUps);
  RebornGame();
  RunSeams::Call(RunSeams::restartRunner);
  if (GameObject* effect = parReborn.Get())
    if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
  PlayAudioClipFree(audioParReborn, false);
  if (RunSeams::clearAroundRunner) RunSeams::clearAroundRunner(rangeReborn * speedGame);
  RunSeams::Call(RunSeams::restartPursuerNear);
  RunSeams::Call(RunSeams::setRunnerRunning);
  return true;
}
