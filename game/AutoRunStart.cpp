/*
 * Drives the cycle of menu, run and run end. ResetGame puts the shared state, track, camera,
 * runner and pursuer back in place, then goes on to BeginRun or ShowMenu depending on
 * Modules::autoTapPlay. Update watches for a settled run and can press play by itself, while the
 * buttons enter the same paths. The panel, car and pursuer are held through Refs that are checked
 * before use, so a scene lacking them still works through the cycle.
 */
#include "game/AutoRunStart.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "platform/ads/Ads.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "track/EnemyController.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
// Rounds for display: 1234.6 is shown as 1235.
std::string Whole(float value) {
  return std::to_string(Mathf::RoundToInt(value));
}

void SetText(const Ref<Label>& label, const std::string& text) {
  if (Label* l = label.Get()) l->text = text;
}

void ShowObject(const Ref<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->gameObject->SetActive(shown);
}
}  // namespace

const MethodTable& AutoRunStart::Methods() const {
  // The name HideCarPolice must stay the same as the text given to Invoke and CancelInvoke.
  static const MethodTable table = MethodTable()
                                       .Add<&AutoRunStart::ButtonPlayClick>("ButtonPlayClick")
                                       .Add<&AutoRunStart::ButtonGoHomeClick>("ButtonGoHomeClick")
                                       .Add<&AutoRunStart::HideCarPolice>("HideCarPolice");
  return table;
}

void AutoRunStart::Start() {
  // Makes ResetGame go straight into a run instead of stopping at the menu.
  Modules::autoTapPlay = true;
  ResetGame();
}

void AutoRunStart::Update() {
  if (Modules::statusGame != StatusGame::over || !Modules::runSettled) {
    // Back to -1 whenever no settled run is waiting, so the next run end starts its own count.
    overSince_ = -1;
    return;
  }
  if (overSince_ < 0) overSince_ = Time::unscaledTime;
  // Unscaled time keeps the pause independent of the time scale. With 2.5 seconds, a run first
  // seen settled at 100 restarts in the first frame at or after 102.5.
  if (restartByItself && Time::unscaledTime - overSince_ >= pauseAfterRun) ButtonPlayClick();
}

void AutoRunStart::ButtonPlayClick() {
  Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  // On the menu ResetGame has already prepared everything, so the run can begin at once. After a
  // run the flag carries the wish to play through a full reset.
  if (Modules::statusGame == StatusGame::menu) {
    BeginRun();
    return;
  }
  Modules::autoTapPlay = true;
  ResetGame();
}

void AutoRunStart::ButtonGoHomeClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ResetGame();
}

void AutoRunStart::ResetGame() {
  // Every return to the main page asks for an advert; the service decides whether one shows.
  Ads::ShowInterstitial();
  if (GameObject* root = panel.panelRunEnd.Get()) root->SetActive(false);
  if (Label* coins = Modules::textCoinPlay.Get()) coins->text = "0";
  Camera* camera = Camera::main();
  if (camera) {
    Modules::PlayAudioClipLoop(Modules::audioBackgrond, camera->gameObject);
    if (auto* animator = camera->GetComponent<Animator>()) animator->Play("CameraMenuIdle");
  }
  // The tutorial needs the main page's guide panel; until it exists the run is a normal one.
  Modules::gameGuide = "NO";
  Modules::ResetGame();
  // The track is reset before CreatePursuerAndCar, which hangs the car on the front segment of the
  // shown track.
  if (TerrainController* track = TerrainController::Main()) track->ResetTerrain();
  if (auto* rig = camera ? camera->GetComponent<CameraController>() : nullptr) rig->CallStart();
  if (GameObject* hero = Modules::mainCharacter.Get()) {
    // Back on the runner's spot, as the main page places a new runner before each run.
    hero->transform->SetPosition({0, Modules::pointHeroTerrain + 0.3f, 0});
    if (HeroController* runner = HeroController::Main()) runner->SetRigibodyNormal();
  }
  CreatePursuerAndCar();
  if (Modules::autoTapPlay) {
    // Cleared before the run begins, so the flag counts for one reset and a later
    // ButtonGoHomeClick can end on the menu.
    Modules::autoTapPlay = false;
    BeginRun();
    return;
  }
  ShowMenu();
}

void AutoRunStart::BeginRun() {
  if (GameObject* root = panel.panelRunEnd.Get()) root->SetActive(false);
  Camera* camera = Camera::main();
  // Without a track the status stays as it is and no run begins.
  if (!TerrainController::Main()) return;
  if (auto* animator = camera->GetComponent<Animator>()) animator->SetTrigger("TriPlay");
  Modules::statusGame = StatusGame::play;
  if (HeroController* runner = HeroController::Main()) runner->ReStart();
  Modules::PlayAudioClipFree(Modules::audioPoStart, false);
  if (EnemyController* enemy = Pursuer()) enemy->ReStart(false);
  // Counts five seconds from the start of the run; CreatePursuerAndCar cancels it if a reset comes
  // sooner.
  Invoke("HideCarPolice", 5);
  startedAt = Time::time;
  FrameStats::MarkLaunch(LaunchMark::Playable);
}

void AutoRunStart::CreatePursuerAndCar() {
  // A call left over from the last run would hide the new car: after a reset 3 seconds into a run
  // it would still come 2 seconds later.
  CancelInvoke("HideCarPolice");
  TerrainController* track = TerrainController::Main();
  if (policeCar) {
    Destroy(carPolice.Get());
    // On the segment under the runner, so the track carries it away when the run starts.
    Transform* under = track && !track->listShowTerrain.empty()
                           ? track->listShowTerrain.front()->transform
                           : nullptr;
    // The offsets are relative to the runner's ground height: with pointHeroTerrain at 1.5 the car
    // is placed at (-4.4, 1.5, -10.5).
    Vector3 at = pointPoliceCar + Vector3{0, Modules::pointHeroTerrain, 0};
    carPolice = Instantiate(*policeCar, at, Quaternion::identity(), under);
  }
  if (enemyLeft) {
    Destroy(createEnemyLeft.Get());
    GameObject* container = Modules::containMainGame.Get();
    Vector3 at = pointStartEnemyLeft + Vector3{0, Modules::pointHeroTerrain, 0};
    createEnemyLeft = Instantiate(*enemyLeft, at, Quaternion::identity(),
                                  container ? container->transform : nullptr);
    // Pursuer looks in createEnemyLeft, so this must follow the assignment.
    if (EnemyController* enemy = Pursuer()) enemy->CallAniMenu(enemy->aniIdleStart, 1);
  }
}

EnemyController* AutoRunStart::Pursuer() const {
  // Null when there is no pursuer or it has no EnemyController; callers must check.
  GameObject* enemy = createEnemyLeft.Get();
  return enemy ? enemy->GetComponent<EnemyController>() : nullptr;
}

void AutoRunStart::HideCarPolice() {
  if (GameObject* car = carPolice.Get()) car->SetActive(false);
}

void AutoRunStart::ShowMenu() {
  GameObject* root = panel.panelRunEnd.Get();
  if (!root) return;
  SetText(panel.textTitle, "Zorvane");
  SetText(panel.textScore, "");
  SetText(panel.textCoin, "Coins " + std::to_string(Modules::totalCoin));
  SetText(panel.textBestScore, "Best score " + Whole(Modules::totalScore));
  ShowObject(panel.buttonGoHome, false);
  ShowObject(panel.buttonPlay, true);
  // Shown last, once the texts and buttons are set, so the panel does not appear with the previous
  // run's result.
  root->SetActive(true);
  // BeginRun sets the same mark, since a launch with autoTapPlay skips this menu.
  FrameStats::MarkLaunch(LaunchMark::Playable);
}

void AutoRunStart::ShowRunEnd() {
  GameObject* root = panel.panelRunEnd.Get();
  if (!root) return;
  // Relies on the run being settled already: the title, score and coins are read from Modules as
  // they stand, and ResetGame hides the panel again.
  SetText(panel.textTitle, Modules::newBestSettled ? "New best score!" : "Run over");
  SetText(panel.textScore, "Score " + Whole(Modules::scorePlayer));
  SetText(panel.textCoin, "Coins " + std::to_string(Modules::coinPlayer));
  SetText(panel.textBestScore, "Best score " + Whole(Modules::totalScore));
  ShowObject(panel.buttonGoHome, true);
  ShowObject(panel.buttonPlay, true);
  root->SetActive(true);
}
