#include "game/RunSeamWiring.h"

#include "content/heroes/ItemModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/RunEndPanel.h"
#include "localisation/AllLanguages.h"
#include "runner/ClearWay.h"
#include "runner/HeroController.h"
#include "runner/PickupDispatch.h"
#include "runner/RunnerSeams.h"
#include "state/Modules.h"
#include "state/RunSeams.h"
#include "track/EnemyController.h"
#include "track/HighItemsController.h"

namespace {
HeroController* Runner() {
  return HeroController::Main();
}
}  // namespace

namespace {
// Taken pickups apply their kind.
void WirePowerUps() {
  for (int kind = 0; kind <= static_cast<int>(TypeItems::endTunner); ++kind)
    PickupDispatch::SetHandler(static_cast<TypeItems>(kind),
                               [](HeroController& runner, TypeItems taken, float x) {
                                 runner.RunFunctionItem(taken, x, false);
                               });
  // The balloon the runner hangs from, where the balloon pickup was taken.
  PickupDispatch::makeCarriedBalloon = [](GameObject& pickup) {
    return Instantiate(ItemModels::HotAirBalloon(), pickup.transform->position(),
                       Quaternion::identity());
  };
}
}  // namespace

void WireRunSeams() {
  RunSeams::restartRunner = [] {
    if (HeroController* runner = Runner()) runner->ReStart();
  };
  RunSeams::resetPickups = [] {
    if (HighItemsController* pool = HighItemsController::Pool()) pool->ResetAllItems();
  };
  // A revival restarts the pursuer where the revived distance puts it (far, out of sight).
  RunSeams::restartPursuerNear = [] {
    if (EnemyController* enemy = EnemyController::Main()) enemy->ReStart(false);
  };
  // A catch puts the pursuer on the runner at once, where it stands across.
  RunnerSeams::setNearFarPoint = [](bool newPointX) {
    if (EnemyController* enemy = EnemyController::Main()) enemy->SetNearFarPoint(newPointX);
  };
  RunSeams::clearAroundRunner = [](float radius) {
    if (GameObject* hero = Modules::mainCharacter.Get())
      ClearWayAround(hero->transform->position(), radius, true);
  };
  RunSeams::dropPowerUps = [] {
    if (HeroController* runner = Runner()) runner->ResetItemUse();
  };
  WirePowerUps();
  RunSeams::setRunnerRunning = [] {
    if (HeroController* runner = Runner()) runner->statusHero = StatusHero::run;
  };
  RunSeams::languageText = [](const std::string& name) -> std::string {
    const LocalText* text = AllLanguages::Find(name);
    return text ? AllLanguages::Current(*text) : std::string();
  };
  RunSeams::fontA = [] { return AllLanguages::FontA(Modules::indexLanguage); };
  // The high-score, mystery-box and result pages are not built yet: every settled run shows the
  // end-of-run panel.
  RunSeams::openRunEndPage = [](RunEndPage) {
    GameObject* holder = GameObject::Find("RunEndPanel");
    if (auto* panel = holder ? holder->GetComponent<RunEndPanel>() : nullptr) panel->ShowRunEnd();
  };
  // The main page's double tap and in-run item buttons.
  RunSeams::useSkis = [] {
    if (HeroController* runner = Runner()) runner->UseSkis();
  };
  RunSeams::useItemBought = [](TypeItems kind) {
    if (HeroController* runner = Runner())
      runner->RunFunctionItem(kind, runner->transform->position().x, true);
  };
}
