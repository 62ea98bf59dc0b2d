// The passage from the menu into a run, and the in-run display the page owns: the item buttons,
// the guide, the score to beat and the missions and challenge panels.

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "localisation/LanguageLabel.h"
#include "pages/ButtonItemBuy.h"
#include "pages/PageMainGame.h"
#include "runner/HeroController.h"
#include "runner/TutorialGuide.h"
#include "state/Modules.h"
#include "track/EnemyController.h"

namespace {
constexpr float kStartWalkSpeed = 7.5f;  // units per second
constexpr float kSecondButtonHeight = 120;

// Null when there is no main character or it carries no HeroController, so callers test the result
// before using it.
HeroController* Runner() {
  GameObject* hero = Modules::mainCharacter.Get();
  return hero ? hero->GetComponent<HeroController>() : nullptr;
}

// A reference whose object is gone or was never set is skipped, so optional panels need no test at
// the call.
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

// Goes at most maxStep along the straight line and returns the target itself once it is within
// reach, so a mover never overshoots or trembles around it. With 3 units to go and a step of 0.5,
// it covers a sixth of the way.
Vector3 Towards(Vector3 from, Vector3 to, float maxStep) {
  Vector3 d = to - from;
  float length = d.magnitude();
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}
}  // namespace

// The flag is cleared before the attempt, so one request gives one try even when ClickPlayGame
// turns it down.
void PageMainGame::CheckTapNow() {
  if (Modules::autoTapPlay) {
    Modules::autoTapPlay = false;
    ClickPlayGame(false);
  }
  // The rate prompt comes with its dialog.
}

void PageMainGame::ButtonTapToPlayClick() {
  ClickPlayGame(true);
}

void PageMainGame::ClickPlayGame(bool playAudio) {
  // One tap starts one run: a second tap during the start animation does nothing.
  if (Modules::statusGame != StatusGame::menu || mesAniStart) return;
  GameObject* hero = Modules::mainCharacter.Get();
  Camera* camera = Camera::main();
  // Tested before any sound or hiding, so a start that cannot happen leaves the menu as it was.
  if (!hero || !camera) return;
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  Modules::PlayAudioClipFree(Modules::audioPoStart, false);
  Show(rateBox, false);
  Show(containUIMenu, false);
  // The camera's swing calls StartMainGame as it begins.
  auto* animator = camera->GetComponent<Animator>();
  if (animator)
    animator->SetTrigger("TriPlay");
  else
    StartMainGame();
}

// Reached from the camera's animation or directly from ClickPlayGame. The first call moves the
// status from menu to start, so a repeated call returns at the guard.
void PageMainGame::StartMainGame() {
  if (Modules::statusGame != StatusGame::menu || mesAniStart) return;
  Modules::statusGame = StatusGame::start;
  SetupCharacterStart();
}

void PageMainGame::SetupCharacterStart() {
  Modules::PlayAudioClipFree(Modules::audioSurprise, false);
  HeroController* runner = Runner();
  if (!runner) return;
  Modules::RemoveModelUseItem(runner->gameObject, "Skis");
  // The runner's place in the run must be read before it is moved to the show spot below:
  // RunStartAnimation walks it back to this point and StartPlay sets it there exactly.
  pointHeroTarget = runner->transform->position();
  Vector3 show = pointHeroTarget;
  // Without a show spot the runner keeps its x and z, and only its height is set to the terrain's.
  if (GameObject* spot = runner->pointShowHero.Get()) show = spot->transform->position();
  runner->transform->SetPosition({show.x, Modules::pointHeroTerrain, show.z});
  for (const Ref<GameObject>& hidden : runner->listObjectHide)
    if (GameObject* o = hidden.Get()) o->SetActive(false);
  // The length returned for this animation is how long RunStartAnimation lasts before play begins.
  timeAniStart = runner->CallAniMenu(runner->aniOhNoMenu, 1, false);
  runTimeAniStart = 0;
  mesAniStart = true;
  if (EnemyController* enemy = Pursuer()) {
    enemy->CallAniMenu(enemy->aniRun, 1);
    // Its present height is kept in the target, so the pursuer's approach is level.
    pointEnemyLeftTarget = {enemy->pointX, enemy->transform->position().y, enemy->pointZNear};
  }
  Invoke("HideCarPolice", 5);
}

// Each call advances the walk by one frame. Time ends it, not arrival: with timeAniStart at 1
// second the walkers can cover 7.5 units, stand still if they arrive sooner, and StartPlay puts
// the runner on its target if it is still short. With no runner, play starts at once.
void PageMainGame::RunStartAnimation() {
  HeroController* runner = Runner();
  if (runner && runTimeAniStart < timeAniStart) {
    float step = kStartWalkSpeed * Time::deltaTime;
    runner->transform->SetPosition(Towards(runner->transform->position(), pointHeroTarget, step));
    if (EnemyController* enemy = Pursuer())
      enemy->transform->SetPosition(
          Towards(enemy->transform->position(), pointEnemyLeftTarget, step));
    runTimeAniStart += Time::deltaTime;
    return;
  }
  StartPlay();
}

// Measured in scaled time, so a pause, which sets the time scale to 0, adds nothing. A run started
// at 12 and asked at 20 gives 8.
float PageMainGame::RunSeconds() {
  return Modules::statusGame == StatusGame::play && startedAt >= 0 ? Time::time - startedAt : -1;
}

void PageMainGame::StartPlay() {
  mesAniStart = false;
  HeroController* runner = Runner();
  // The timed walk may have stopped short or the frame rate may have varied; this makes the run
  // begin from the exact saved position.
  if (runner) runner->transform->SetPosition(pointHeroTarget);
  // The status must be play before the delayed CheckAvatarEnemy fires, since that gives up in the
  // menu or during the start animation.
  Modules::statusGame = StatusGame::play;
  startedAt = Time::time;
  Show(containUIPlay, true);
  // Pausing is switched off for an online race and switched back on for an ordinary run, as the
  // same button serves both.
  if (Button* pause = buttonPause.Get()) pause->interactable = !Modules::startViewOnline;
  CreateButtonItemBuys();
  if (runner) {
    runner->SetupShowMenu(0);
    runner->ReStart();
  }
  if (EnemyController* enemy = Pursuer()) enemy->ReStart(false);
  // Gives the polling begun on the next line its full number of tries, even if the last run was
  // left halfway through them.
  Runtime = 0;
  Invoke("CheckAvatarEnemy", 1);
  Show(panelMissions, false);
  Show(panelChallenge, false);
  if (Modules::gameGuide == "YES") {
    // A race is no place for the guide: it waits for the next run of one's own.
    if (Modules::startViewOnline)
      Modules::gameGuide = "NO";
    else
      StartGuide();
    // Leaving here keeps the missions and challenge panels hidden, as set just above.
    return;
  }
  ShowMissionsChallenge();
}

void PageMainGame::StartGuide() {
  Modules::SetAllowHoverbike(false);
  GameObject* panel = panelGameGuide.Get();
  if (panel) {
    panel->SetActive(true);
    ShowGuideText(*panel, "playSwipeLeft");
  }
  Modules::distanceEnemy = 2;
}

// Adds a button for each item owned. The score booster takes the second place only when the head
// start fills the first: owning both puts them at heights 0 and 120, owning the booster alone puts
// it at 0.
void PageMainGame::CreateButtonItemBuys() {
  bool headStart = Modules::totalHeadStart >= 1;
  if (headStart) CallButtonItemBuy(0, Modules::iconHeadStart, Modules::totalHeadStart, "headStart");
  if (Modules::totalScoreBooster >= 1)
    CallButtonItemBuy(headStart ? kSecondButtonHeight : 0, Modules::iconScoreBooster,
                      Modules::totalScoreBooster, "scoreBooster");
  // Every run starts with the head start locked; the runner unlocks it later in the run.
  Modules::allowUseHoverbike = true;
  Modules::SetAllowHoverbike(false);
}

// CreateButtonItemBuys only adds, so the old buttons have to go first or new ones would lie over
// them at the same heights. It also locks the head start again.
void PageMainGame::ReCreateButtonItemBuys() {
  if (GameObject* holder = containButtonBuy.Get())
    for (Transform* child : holder->transform->children()) Destroy(child->gameObject);
  CreateButtonItemBuys();
}

// Builds one button from the template and fills its parts by child name; a part that is missing is
// skipped. The count is written once as text, so a later change in the stock needs the buttons
// made again.
void PageMainGame::CallButtonItemBuy(float pointY, const SpritePtr& icon, int count,
                                     const char* codeItem) {
  GameObject* holder = containButtonBuy.Get();
  if (!holder || !panelShowBuyItems) return;
  GameObject* button = Instantiate(*panelShowBuyItems, holder->transform);
  button->name = std::string(codeItem) == "headStart" ? "ButtonHeadStart" : "ButtonScoreBooster";
  if (auto* rect = button->GetComponent<RectTransform>()) rect->anchoredPosition.y = pointY;
  // The code is what tells the button's own component which item it stands for.
  if (auto* buy = button->GetComponent<ButtonItemBuy>()) buy->codeItem = codeItem;
  if (GameObject* picture = Modules::GetChildGameObject(button, "Icon"))
    if (auto* p = picture->GetComponent<Picture>()) p->sprite = icon;
  if (GameObject* number = Modules::GetChildGameObject(button, "Number"))
    if (auto* label = number->GetComponent<Label>()) label->text = std::to_string(count);
  if (auto* animator = button->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
}

// Polls once a second while fbHighScore is empty. With maxTime at 5, the calls at seconds 1 to 5
// each ask for another, and the sixth shows the panel regardless, so it appears after about 6
// seconds at the latest. Back in the menu, the chain ends without showing anything.
void PageMainGame::CheckAvatarEnemy() {
  if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::over) return;
  if (Modules::fbHighScore.empty()) {
    ++Runtime;
    if (Runtime <= maxTime) {
      Invoke("CheckAvatarEnemy", 1);
      return;
    }
  }
  Runtime = 0;
  UpdateAvatarEnemy();
}

void PageMainGame::UpdateAvatarEnemy() {
  // The race's live picture of the opponent comes with the race; the score to beat otherwise.
  GameObject* panel = panelHighScoreNow.Get();
  if (!panel) return;
  panel->SetActive(true);
  // Fixes the score to beat as the best total at this moment; the pause dialog's home button
  // raises totalScore when a run has beaten it.
  Modules::totalScoreNow = Modules::totalScore;
  if (GameObject* avatar = Modules::GetChildGameObject(panel, "Avatar"))
    if (auto* picture = avatar->GetComponent<Picture>()) picture->sprite = Modules::iconAvatarNull;
  if (GameObject* text = Modules::GetChildGameObject(panel, "TextHighScore"))
    if (auto* label = text->GetComponent<Label>())
      if (const LocalText* high = AllLanguages::Find("playHighScore")) ShowTableText(*label, *high);
}

// The challenge panel goes away again after 2 seconds, while the missions panel is left showing.
void PageMainGame::ShowMissionsChallenge() {
  // Shown only from the data the missions bring; with none the panels stay hidden.
  if (!Modules::dataMissionsUse.empty()) Show(panelMissions, true);
  if (!Modules::dataChallengeUse.empty()) {
    Show(panelChallenge, true);
    Invoke("AudoHideChallenge", 2);
  }
}

void PageMainGame::AudoHideChallenge() {
  Show(panelChallenge, false);
}
