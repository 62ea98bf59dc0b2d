#include "game/AutoRunStart.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "track/TerrainController.h"

void AutoRunStart::Start() {
  BeginRun();
}

void AutoRunStart::Update() {
  if (Modules::statusGame != StatusGame::over) {
    overSince_ = -1;
    return;
  }
  if (overSince_ < 0) overSince_ = Time::unscaledTime;
  if (Time::unscaledTime - overSince_ >= pauseAfterRun) BeginRun();
}

void AutoRunStart::BeginRun() {
  Camera* camera = Camera::main();
  TerrainController* track = camera ? camera->GetComponent<TerrainController>() : nullptr;
  if (!track) return;
  // The tutorial needs the runner and the main page's guide panel; until they exist the run is a
  // normal one.
  Modules::gameGuide = "NO";
  Modules::speedGame = 0.78f;
  Modules::speedAddMoreUse = 1;
  Modules::scorePlayer = 0;
  Modules::coinPlayer = 0;
  Modules::distanceEnemy = 1;
  Modules::xPointPlayer = 1;
  Modules::runGameOverEffect = false;
  Modules::getPointFirst = false;
  track->ResetTerrain();
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, camera->gameObject);
  if (auto* rig = camera->GetComponent<CameraController>()) rig->CallStart();
  if (auto* animator = camera->GetComponent<Animator>()) {
    animator->Play("CameraMenuIdle");
    animator->SetTrigger("TriPlay");
  }
  Modules::statusGame = StatusGame::play;
  if (GameObject* hero = Modules::mainCharacter.Get()) {
    // Back on the runner's spot, as the main page places it before each run.
    hero->transform->SetPosition({0, Modules::pointHeroTerrain + 0.3f, 0});
    if (auto* runner = hero->GetComponent<HeroController>()) runner->ReStart();
  }
  startedAt = Time::time;
}
