/*
 * Runs the main page: its menu, the way into other pages and dialogs, and the reset before each
 * run. Start copies the page's objects into the Modules registry, then sets up labels and buttons
 * and calls ResetGame, which rebuilds the scene and ends in CheckTapNow. From then on Update
 * handles the back key, the desktop keys, the start animation and the restart after a run.
 * Modules.statusGame decides what the keys and buttons do. Many methods are called by name,
 * through Invoke, SendMessage or a button's onClick.
 */
#include "pages/PageMainGame.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Input.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "localisation/LanguageLabel.h"
#include "pages/dialogs/MessagePauseGame.h"
#include "platform/ads/Ads.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "state/RunSeams.h"
#include "track/EnemyController.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
// The page that started last; set in Start and cleared in OnDestroy, so Current() can give null.
PageMainGame* current = nullptr;

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const Ref<Label>& label, int value) {
  if (Label* l = label.Get()) l->text = std::to_string(value);
}

// The container when its "MainCamera" carries a page (something answering "CallStart").
Ref<GameObject> Live(const Ref<GameObject>& container) {
  // EnterPage later sends "CallStart" to this same "MainCamera" child, so a container without such
  // a component is turned into null here. That null makes EnterPage do nothing and keeps the
  // page's menu button hidden.
  GameObject* page = container.Get();
  Transform* camera = page ? page->transform->Find("MainCamera") : nullptr;
  if (!camera) return nullptr;
  for (Component* c : camera->gameObject->GetComponents<Component>())
    if (c->HasMethod("CallStart")) return container;
  return nullptr;
}

// The head-start button's lock: its "IconLock" picture and everything under it.
void ShowHeadStartLock(bool locked) {
  GameObject* holder = Modules::containButtonBuy.Get();
  if (!holder) return;
  for (Transform* button : holder->transform->children()) {
    // Buttons are recognised by "HeadStart" in their object's name, so renaming the object would
    // leave its lock unchanged.
    if (button->gameObject->name.find("HeadStart") == std::string::npos) continue;
    if (GameObject* lock = Modules::GetChildGameObject(button->gameObject, "IconLock")) {
      // The lock object itself stays active; only its picture and its children are switched.
      if (auto* picture = lock->GetComponent<Picture>()) picture->SetEnabled(locked);
      for (Transform* child : lock->transform->children()) child->gameObject->SetActive(locked);
    }
  }
}
}  // namespace

PageMainGame* PageMainGame::Current() {
  return current;
}

const MethodTable& PageMainGame::Methods() const {
  // These strings are the names used in calls such as Invoke("UpdateNewTotalSkis") and
  // CancelInvoke("AudoHideChallenge"). Rename a method in both places, odd spelling included.
  static const MethodTable table =
      MethodTable()
          .Add<&PageMainGame::ResetGame>("ResetGame")
          .Add<&PageMainGame::CheckTapNow>("CheckTapNow")
          .Add<&PageMainGame::ClickPlayGame>("ClickPlayGame")
          .Add<&PageMainGame::ButtonTapToPlayClick>("ButtonTapToPlayClick")
          .Add<&PageMainGame::StartMainGame>("StartMainGame")
          .Add<&PageMainGame::HideCarPolice>("HideCarPolice")
          .Add<&PageMainGame::InputButtonDown>("InputButtonDown")
          .Add<&PageMainGame::InputButtonStay>("InputButtonStay")
          .Add<&PageMainGame::InputButtonUp>("InputButtonUp")
          .Add<&PageMainGame::ResetDoubleTap>("ResetDoubleTap")
          .Add<&PageMainGame::ReCreateButtonItemBuys>("ReCreateButtonItemBuys")
          .Add<&PageMainGame::CheckAvatarEnemy>("CheckAvatarEnemy")
          .Add<&PageMainGame::ShowMissionsChallenge>("ShowMissionsChallenge")
          .Add<&PageMainGame::AudoHideChallenge>("AudoHideChallenge")
          .Add<&PageMainGame::ButtonPauseGameClick>("ButtonPauseGameClick")
          .Add<&PageMainGame::ButtonSettingClick>("ButtonSettingClick")
          .Add<&PageMainGame::ButtonRankingClick>("ButtonRankingClick")
          .Add<&PageMainGame::ButtonHeroClick>("ButtonHeroClick")
          .Add<&PageMainGame::ButtonShopClick>("ButtonShopClick")
          .Add<&PageMainGame::ButtonOnlineClick>("ButtonOnlineClick")
          .Add<&PageMainGame::ButtonMissionsClick>("ButtonMissionsClick")
          .Add<&PageMainGame::ButtonChallengeClick>("ButtonChallengeClick")
          .Add<&PageMainGame::ButtonPlayClick>("ButtonPlayClick")
          .Add<&PageMainGame::ButtonGoHomeClick>("ButtonGoHomeClick")
          .Add<&PageMainGame::ChangeAllLanguage>("ChangeAllLanguage")
          .Add<&PageMainGame::UpdateKeys>("UpdateKeys")
          .Add<&PageMainGame::CheckEffectAddPoint>("CheckEffectAddPoint")
          .Add<&PageMainGame::UpdateNewTotalSkis>("UpdateNewTotalSkis")
          .Add<&PageMainGame::UpdateNewTotalKey>("UpdateNewTotalKey");
  return table;
}

void PageMainGame::Start() {
  current = this;
  originSwipeDistY = minSwipeDistY;
  originSwipeDistX = minSwipeDistX;
  Modules::UpdateValueSensitivity();

  Modules::containMainGame = containMainGame;
  // A container whose page is not built yet stays out of the registry, so the run flow keeps to
  // the main page instead of opening an empty one.
  Modules::containHeroConstruct = Live(containHeroConstruct);
  Modules::containAchievement = Live(containAchievement);
  Modules::containShopItem = Live(containShopItem);
  Modules::containHighScore = Live(containHighScore);
  Modules::containOpenBox = Live(containOpenBox);
  Modules::textCoinPlay = textCoinPlay;
  Modules::textScorePlay = textScorePlay;
  Modules::textXPointPlay = textXPointPlay;
  Modules::textHighScore = textHighScore;
  Modules::containMesItems = containMesItems;
  Modules::containButtonBuy = containButtonBuy;
  Modules::panelHighScoreNow = panelHighScoreNow;
  Modules::panelGameGuide = panelGameGuide;
  Modules::panelMissions = panelMissions;
  Modules::panelChallenge = panelChallenge;
  Modules::mesNotEnoughKey = mesNotEnoughKey;
  // Lets run code switch the lock without knowing this page; OnDestroy takes the function back.
  RunSeams::showHeadStartLock = ShowHeadStartLock;

  ChangeAllLanguage();
  // Must follow the registry lines above, because Opens reads the containers from Modules to
  // decide which buttons show.
  ShowMenuButtons();
  InvokeRepeating("CheckEffectAddPoint", 2, 2);
  ResetGame();
  // The menu is up: from here the player can play (the launch's end in the frame statistics).
  FrameStats::MarkLaunch(LaunchMark::Playable);
}

void PageMainGame::OnDestroy() {
  // If another page has started meanwhile, current and the lock function now belong to it, and
  // this page's end must not clear them.
  if (current != this) return;
  current = nullptr;
  RunSeams::showHeadStartLock = nullptr;
}

void PageMainGame::Update() {
  if (Time::timeScale == 0) {
    // Paused: a touch held through the pause gives no swipe afterwards.
    firstSwipe = false;
    // Returning here also means that the back key, the desktop keys and the restart are not
    // handled by this page while time stands still.
    oldSwipe.clear();
    return;
  }
  if (Input::BackPressed()) {
    // An open dialog takes precedence: the page does nothing on the back key, and the rest of this
    // frame's work is skipped too.
    if (!CheckNoMessageShow()) return;
    HandleBackKey();
  }
  HandleDesktopKeys();
  if (mesAniStart) RunStartAnimation();
  RestartAfterRun();
}

void PageMainGame::HandleBackKey() {
  if (Modules::statusGame == StatusGame::play)
    ButtonPauseGameClick();
  else if (Modules::statusGame == StatusGame::menu)
    ButtonSettingClick();
}

// Starts the next run by itself once the finished one has been over and settled for pauseAfterRun
// seconds. With pauseAfterRun 2 and a run settled at 10.0, ButtonPlayClick comes in the first
// frame at or after 12.0.
void PageMainGame::RestartAfterRun() {
  if (!restartByItself || Modules::statusGame != StatusGame::over || !Modules::runSettled) {
    // -1 means not waiting. Should a condition lapse, the wait starts again from nothing.
    overSince_ = -1;
    return;
  }
  // Unscaled time, so slow motion does not stretch the wait.
  if (overSince_ < 0) overSince_ = Time::unscaledTime;
  if (Time::unscaledTime - overSince_ >= pauseAfterRun) ButtonPlayClick();
}

// A dialog that is unset or already destroyed counts as closed, and so does an empty list.
bool PageMainGame::CheckNoMessageShow() const {
  for (const Ref<GameObject>& dialog : dialogs)
    if (GameObject* d = dialog.Get(); d && d->activeSelf()) return false;
  return true;
}

// Brings the page back to the menu state, at launch as well as after a run. The order matters:
// Modules and the track are reset before CreateCharacters, which reads the ground height from
// Modules and hangs the police car on the track's first segment.
void PageMainGame::ResetGame() {
  // Every return to the main page asks for an advert; the service decides whether one shows.
  Ads::ShowInterstitial();
  Show(rateBox, false);
  Show(containUIMenu, true);
  Show(containUIPlay, false);
  if (Label* coins = textCoinPlay.Get()) coins->text = "0";
  if (Label* score = textScorePlay.Get()) score->text = TerrainController::ScoreLabelText(0);
  mesAniStart = false;
  // Calls still pending from the last run would otherwise fire during the new one.
  CancelInvoke("CheckAvatarEnemy");
  CancelInvoke("AudoHideChallenge");
  Camera* camera = Camera::main();
  // Without a main camera the music, track and camera steps are skipped, but the rest of the reset
  // still runs.
  if (camera) {
    Modules::PlayAudioClipLoop(Modules::audioBackgrond, camera->gameObject);
    if (auto* animator = camera->GetComponent<Animator>()) animator->Play("CameraMenuIdle");
  }
  Show(containMainGame, true);
  for (const Ref<GameObject>* other : {&containHeroConstruct, &containAchievement, &containShopItem,
                                       &containHighScore, &containOpenBox})
    Show(*other, false);
  // Written straight away, without the floating gain; CheckEffectAddPoint shows that at its next
  // check if the total has changed.
  SetText(textTotalSkis, Modules::totalSkis);
  SetText(textTotalKeys, Modules::totalKey);
  Modules::ResetGame();
  if (auto* track = camera ? camera->GetComponent<TerrainController>() : nullptr)
    track->ResetTerrain();
  resetAt = Time::time;
  if (auto* rig = camera ? camera->GetComponent<CameraController>() : nullptr) rig->CallStart();
  CreateCharacters();
  CheckTapNow();
}

void PageMainGame::CreateCharacters() {
  // The runner is kept from run to run: back on its spot in its menu pose.
  GameObject* hero = Modules::mainCharacter.Get();
  auto* runner = hero ? hero->GetComponent<HeroController>() : nullptr;
  // Without a runner the method stops here, so no pursuer or car is made either.
  if (!runner) return;
  // Placed 0.3 above the ground height.
  hero->transform->SetPosition({0, Modules::pointHeroTerrain + 0.3f, 0});
  runner->SetRigibodyNormal();
  // Shows again the objects in the runner's hide list, which may have been switched off during the
  // last run.
  for (const Ref<GameObject>& hidden : runner->listObjectHide)
    if (GameObject* o = hidden.Get()) o->SetActive(true);
  runner->CallAniMenu(runner->aniActionMenu, 1, true);
  CreatePursuerAndCar();
}

// Unlike the runner, the car and the pursuer are destroyed and built anew on each reset. Either
// template may be unset, and its part is then left out.
void PageMainGame::CreatePursuerAndCar() {
  // A hide still pending from the last run would otherwise switch off the new car.
  CancelInvoke("HideCarPolice");
  TerrainController* track = TerrainController::Main();
  if (policeCar) {
    Destroy(carPolice.Get());
    // On the segment under the runner, so the track carries it away when the run starts.
    Transform* under = track && !track->listShowTerrain.empty()
                           ? track->listShowTerrain.front()->transform
                           : nullptr;
    // pointPoliceCar is measured from the ground: with its y at 0 and pointHeroTerrain at 1, the
    // car stands at height 1.
    Vector3 at = pointPoliceCar + Vector3{0, Modules::pointHeroTerrain, 0};
    carPolice = Instantiate(*policeCar, at, Quaternion::identity(), under);
  }
  if (enemyLeft) {
    Destroy(createEnemyLeft.Get());
    GameObject* container = containMainGame.Get();
    Vector3 at = pointStartEnemyLeft + Vector3{0, Modules::pointHeroTerrain, 0};
    createEnemyLeft = Instantiate(*enemyLeft, at, Quaternion::identity(),
                                  container ? container->transform : nullptr);
    // Pursuer() reads createEnemyLeft, so it finds the new enemy only after the assignment above.
    if (EnemyController* enemy = Pursuer()) enemy->CallAniMenu(enemy->aniIdleStart, 1);
  }
}

EnemyController* PageMainGame::Pursuer() const {
  GameObject* enemy = createEnemyLeft.Get();
  return enemy ? enemy->GetComponent<EnemyController>() : nullptr;
}

void PageMainGame::HideCarPolice() {
  if (GameObject* car = carPolice.Get()) car->SetActive(false);
}

// Does nothing outside play, during an online view or when the dialog is already open, so a
// repeated press cannot run ShowMessageBox twice.
void PageMainGame::ButtonPauseGameClick() {
  if (Modules::startViewOnline || Modules::statusGame != StatusGame::play) return;
  GameObject* dialog = mesPauseGame.Get();
  if (!dialog || dialog->activeSelf()) return;
  dialog->SetActive(true);
  if (auto* animator = dialog->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
  if (auto* message = dialog->GetComponent<MessagePauseGame>()) message->ShowMessageBox();
}

void PageMainGame::ButtonSettingClick() {
  OpenDialog(mesSetting, "StartShowMessage");
}

void PageMainGame::ButtonOnlineClick() {
  OpenDialog(findOpponentsBox, "CallStart");
}

void PageMainGame::ButtonMissionsClick() {
  OpenDialog(missionsBox, "UpdateLanguage");
}

void PageMainGame::ButtonChallengeClick() {
  OpenDialog(challengeBox, "UpdateLanguage");
}

void PageMainGame::ButtonRankingClick() {
  EnterPage(Modules::containAchievement);
}

void PageMainGame::ButtonHeroClick() {
  EnterPage(Modules::containHeroConstruct);
}

void PageMainGame::ButtonShopClick() {
  EnterPage(Modules::containShopItem);
}

// Shared way to open a dialog: it is made active, told by name to prepare itself through
// startOperation, and only then given its opening animation. An unset dialog is ignored, without
// even the button sound.
void PageMainGame::OpenDialog(const Ref<GameObject>& dialog, const char* startOperation) {
  GameObject* box = dialog.Get();
  if (!box) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  box->SetActive(true);
  box->SendMessage(startOperation);
  if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
}

// Swaps the main page for another one and starts it. ResetGame is the way back: it shows the main
// container and hides the others.
void PageMainGame::EnterPage(const Ref<GameObject>& container) {
  GameObject* page = container.Get();
  if (!page) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  Show(containMainGame, false);
  page->SetActive(true);
  if (Transform* camera = page->transform->Find("MainCamera"))
    camera->gameObject->SendMessage("CallStart");
}

// Gives the page or dialog that a button's method leads to, or null when there is none.
// ShowMenuButtons hides a button on null, so a new menu button needs a row in this table to be
// seen.
GameObject* PageMainGame::Opens(const std::string& method) const {
  const struct {
    const char* method;
    const Ref<GameObject>& opens;
  } links[] = {{"ButtonRankingClick", Modules::containAchievement},
               {"ButtonHeroClick", Modules::containHeroConstruct},
               {"ButtonShopClick", Modules::containShopItem},
               {"ButtonOnlineClick", findOpponentsBox},
               {"ButtonMissionsClick", missionsBox},
               {"ButtonChallengeClick", challengeBox},
               {"ButtonSettingClick", mesSetting}};
  for (const auto& link : links)
    if (method == link.method) return link.opens.Get();
  return nullptr;
}

void PageMainGame::ButtonPlayClick() {
  // From the menu the run starts from where it stands; after a run through a new reset.
  if (Modules::statusGame == StatusGame::menu) {
    ClickPlayGame(true);
    return;
  }
  // The flag is set before ResetGame because the reset ends in CheckTapNow, the last step before
  // the player sees the menu.
  Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  Modules::autoTapPlay = true;
  ResetGame();
}

void PageMainGame::ButtonGoHomeClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ResetGame();
}

void PageMainGame::ShowMenuButtons() {
  // A button to a page or dialog that is not built yet stays hidden.
  for (const Ref<Button>& button : menuButtons) {
    Button* b = button.Get();
    if (!b) continue;
    bool opens = false;
    // One call that leads somewhere is enough to show a button with several.
    for (const MethodCall& call : b->onClick) opens = opens || Opens(call.method);
    b->gameObject->SetActive(opens);
  }
}

void PageMainGame::ChangeAllLanguage() {
  // Each table label refreshes itself on every language change from then on.
  ShowTableLabels(tableLabels);
  // The guide's hint and the key price are written while the game runs and are not among
  // tableLabels, so their fonts are changed by hand.
  if (GameObject* guide = panelGameGuide.Get())
    if (GameObject* text = Modules::GetChildGameObject(guide, "TextGuide"))
      if (auto* label = text->GetComponent<Label>())
        label->font = AllLanguages::FontA(Modules::indexLanguage);
  if (Label* need = textNeedKeys.Get()) need->font = AllLanguages::FontA(Modules::indexLanguage);
}

void PageMainGame::UpdateKeys() {
  if (Label* owned = textTotalKeySave.Get()) owned->text = std::to_string(Modules::totalKey);
}

void PageMainGame::UpdateNeedKeys(int total) {
  if (Label* need = textNeedKeys.Get())
    need->text =
        AllLanguages::Current(AllLanguages::Texts().playKeyNeed) + " " + std::to_string(total);
}

// Runs every 2 seconds from Start and compares the totals with the last ones shown. Changes made
// outside the menu wait for the first check back in it and then appear as one sum.
void PageMainGame::CheckEffectAddPoint() {
  if (Modules::statusGame != StatusGame::menu) return;
  // shown is a reference to oldValueSkis or oldValueKeys, so the lambda updates the field itself.
  auto effect = [&](int total, int& shown, const Ref<GameObject>& parent, const char* refresh) {
    if (total == shown) return;
    // With 100 shown and a total of 120 the label reads "+20"; with a total of 70 it reads "-30",
    // the minus coming from std::to_string.
    int gained = total - shown;
    // Stored at once, not when the counter is refreshed, so the next check does not show the same
    // gain again.
    shown = total;
    if (GameObject* p = parent.Get()) {
      RectTransform* rise =
          UiBuild::Element("EffectAddPoint", p->transform, {0.5f, 0.5f}, {0, 36}, {120, 36});
      Label* label =
          UiBuild::Text(rise, (gained > 0 ? "+" : "") + std::to_string(gained), Fonts::Default(),
                        26, TextAnchor::MiddleCenter, Color::FromBytes(255, 230, 120));
      label->wrap = false;
      Destroy(rise->gameObject, 0.6f);
    }
    // The counter follows 0.3 seconds later, halfway through the 0.6 seconds the floating label
    // lives. It is refreshed even when there is no parent to float the label over.
    Invoke(refresh, 0.3f);
  };
  effect(Modules::totalSkis, oldValueSkis, parentSkis, "UpdateNewTotalSkis");
  effect(Modules::totalKey, oldValueKeys, parentKey, "UpdateNewTotalKey");
}

void PageMainGame::UpdateNewTotalSkis() {
  SetText(textTotalSkis, Modules::totalSkis);
}

void PageMainGame::UpdateNewTotalKey() {
  SetText(textTotalKeys, Modules::totalKey);
}
