#include "game/RunSeamWiring.h"

#include "engine/core/GameObject.h"
#include "game/AutoRunStart.h"
#include "localisation/AllLanguages.h"
#include "runner/ClearWay.h"
#include "runner/HeroController.h"
#include "runner/RunnerSeams.h"
#include "state/Modules.h"
#include "state/RunSeams.h"
#include "track/EnemyController.h"

namespace {
HeroController* Runner() {
  return HeroController::Main();
}
}  // namespace

void WireRunSeams() {
  RunSeams::restartRunner = [] {
    if (HeroController* runner = Runner()) runner->ReStart();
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
    GameObject* holder = GameObject::Find("AutoRunStart");
    if (auto* page = holder ? holder->GetComponent<AutoRunStart>() : nullptr) page->ShowRunEnd();
  };
}
