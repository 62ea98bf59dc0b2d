#pragma once
// The main page, on the camera of the main page's container: the menu over the idling runner,
// tap to play and the start animation, the in-run display that neither the runner nor the track
// owns (pause, the item buttons, the guide, the score to beat, missions and challenge), the touch
// input that turns gestures into the runner's four moves and the double tap into a hoverboard,
// and the back key. The desktop's keys and mouse come in on the same path. At start-up it hands
// its scene references to the registry.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "localisation/LanguageLabel.h"
#include "state/SwipeThresholds.h"

class EnemyController;
class HeroController;

class PageMainGame : public SwipeThresholds {
 public:
  // ---- the six page containers; within the main page the menu and the in-run display ----
  Ref<GameObject> containMainGame, containHeroConstruct, containAchievement, containShopItem,
      containHighScore, containOpenBox;
  Ref<GameObject> containUIMenu, containUIPlay;

  // ---- counters ----
  Ref<Label> textTotalSkis, textTotalKeys;  // the menu's; the add-effect refreshes them too
  Ref<Label> textCoinPlay, textScorePlay, textXPointPlay, textHighScore;
  Ref<GameObject> parentSkis, parentKey;      // where the floating plus-counts rise
  Ref<Label> textNeedKeys, textTotalKeySave;  // the not-enough-keys dialog's

  // ---- in-run display ----
  Ref<GameObject> containMesItems, containButtonBuy, panelHighScoreNow, panelGameGuide,
      panelMissions, panelChallenge;
  Ref<Button> buttonPause;
  const Template* panelShowBuyItems = nullptr;  // one in-run item button
  const Template* panelEffectAddPoint = nullptr;

  // ---- dialogs; every one that exists is listed in dialogs for the back key ----
  Ref<GameObject> mesPauseGame, mesSetting, rateBox, findOpponentsBox, missionsBox, challengeBox,
      mesNotEnoughKey;
  std::vector<Ref<GameObject>> dialogs;
  // The menu's buttons to pages and dialogs, shown only when what they open exists.
  std::vector<Ref<Button>> menuButtons;
  // The page's labels of table texts.
  std::vector<TableLabel> tableLabels;

  // ---- characters: the pursuer and its parked car, made again for each run ----
  const Template* enemyLeft = nullptr;
  Vector3 pointStartEnemyLeft{-2.2f, 0, -7.5f};
  const Template* policeCar = nullptr;
  Vector3 pointPoliceCar{-4.4f, 0, -10.5f};
  Ref<GameObject> createEnemyLeft, carPolice;

  // ---- own state ----
  Vector2 startPos{};
  Vector2 oldTap{};
  bool firstSwipe = false;
  std::string oldSwipe;
  int oldValueSkis = 0, oldValueKeys = 0;
  int maxTime = 5;
  int Runtime = 0;
  bool mesAniStart = false;
  float timeAniStart = 1;
  float runTimeAniStart = 0;
  Vector3 pointHeroTarget{}, pointEnemyLeftTarget{};
  // Without a player (headless, nothing scripted) a settled run is followed by the next one.
  bool restartByItself = false;
  // Scaled time at which the last run entered play; -1 before the first.
  static inline float startedAt = -1;
  // Game seconds into the run in play; -1 while none is.
  static float RunSeconds();
  // Scaled time of the last return to the menu (the track's reset); -1 before the first.
  static inline float resetAt = -1;
  float pauseAfterRun = 2.5f;

  // ---- engine callbacks ----
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const MethodTable& Methods() const override;

  // ---- the passage from menu to run ----
  void ResetGame();
  void CheckTapNow();
  void ClickPlayGame(bool playAudio);
  // The tap-to-play area's press: ClickPlayGame with the tap sound.
  void ButtonTapToPlayClick();
  void StartMainGame();
  // Delayed by name: the parked car, far behind by now, is put away.
  void HideCarPolice();
  EnemyController* Pursuer() const;

  // ---- touch input (screen pixels, y upwards) ----
  void InputButtonDown();
  void InputButtonStay();
  void InputButtonUp();
  void InputButtonDownAt(Vector2 position);
  void InputButtonStayAt(Vector2 position);
  void InputButtonUpAt(Vector2 position);
  void ResetDoubleTap();

  // ---- in-run item buttons, guide, score to beat, missions ----
  void CreateButtonItemBuys();
  void ReCreateButtonItemBuys();
  void CheckAvatarEnemy();
  void UpdateAvatarEnemy();
  void ShowMissionsChallenge();
  void AudoHideChallenge();

  // ---- menu and in-run buttons ----
  void ButtonPauseGameClick();
  void ButtonSettingClick();
  void ButtonRankingClick();
  void ButtonHeroClick();
  void ButtonShopClick();
  void ButtonOnlineClick();
  void ButtonMissionsClick();
  void ButtonChallengeClick();
  // The end-of-run panel's buttons: the next run at once, or the menu.
  void ButtonPlayClick();
  void ButtonGoHomeClick();
  void ChangeAllLanguage();
  // The not-enough-keys dialog's texts: the keys owned, and the keys a revival needs.
  void UpdateKeys();
  void UpdateNeedKeys(int total);
  // Every 2 s in the menu: a floating plus-count for hoverboards and keys gained.
  void CheckEffectAddPoint();
  void UpdateNewTotalSkis();
  void UpdateNewTotalKey();

  // True when none of the page's dialogs is open.
  bool CheckNoMessageShow() const;
  // The page's state for the snapshot.
  static PageMainGame* Current();

 private:
  void CreateCharacters();
  void CreatePursuerAndCar();
  void SetupCharacterStart();
  void StartPlay();
  void StartGuide();
  void RunStartAnimation();
  void HandleBackKey();
  void HandleDesktopKeys();
  void Swipe(const char* direction);
  void CallButtonItemBuy(float pointY, const SpritePtr& icon, int count, const char* codeItem);
  void ShowMenuButtons();
  // What a menu button's handler opens, or nullptr while it is not built.
  GameObject* Opens(const std::string& method) const;
  void EnterPage(const Ref<GameObject>& container);
  void OpenDialog(const Ref<GameObject>& dialog, const char* startOperation);
  void RestartAfterRun();
  float overSince_ = -1;
};
