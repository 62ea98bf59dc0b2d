#pragma once
// The one place where state shared between components lives: totals, the current run, power-ups,
// tuning, settings, missions, race names, sounds and scene handles. Plain static fields that every
// component reads and writes by name (no getters: per-frame code reads them directly), plus the
// small shared operations. Loading and saving land with the preference store; the run start,
// game-over and reward operations with the run flow.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "state/ItemAddHero.h"
#include "state/MissionKinds.h"
#include "state/StatusGame.h"
#include "state/TypeItems.h"

#ifndef ZORVANE_SCORE_SERVER_URL
#define ZORVANE_SCORE_SERVER_URL "http://127.0.0.1:8088/"
#endif

class Modules : public Component {
 public:
  // ---- player totals ----
  static inline int totalCoin = 0;
  static inline int totalKey = 10;
  static inline float totalScore = 100;
  static inline int totalSkis = 5;
  static inline int totalScoreBooster = 0;
  static inline int totalHeadStart = 0;
  static inline int totalMysteryBox = 0;
  static inline int maxHoverboard = 9999;
  static inline int maxHeadstart = 10;
  static inline int maxScorebooster = 7;

  // ---- current run ----
  static inline StatusGame statusGame = StatusGame::menu;
  static inline float scorePlayer = 0;
  static inline int coinPlayer = 0;
  static inline int xPointPlayer = 1;
  static inline int numberXpoint = 1;
  static inline int timeSaveMe = 0;
  static inline float totalScoreNow = 0;
  static inline bool showScorePlay = false;
  static inline bool autoTapPlay = false;
  static inline std::string nextPageOpenBox = "ShowAchievement";
  static inline bool startBonusRoad = false;
  static inline bool runAffterDownBonus = false;
  static inline bool runGameOverEffect = false;
  static inline bool getPointFirst = false;
  static inline int oldTypeMessage = 2;
  static inline float pitchCoin = 0.95f;
  static inline float oldTime = 0;
  static inline float oldTimePlayCoin = 0;

  // ---- power-ups and upgrades ----
  static inline bool useSkis = false;
  static inline bool usePower = false;
  static inline bool useMagnet = false;
  static inline bool useRocket = false;
  static inline bool useJumper = false;
  static inline bool useXPoint = false;
  static inline bool useCable = false;
  static inline bool useBonus = false;
  static inline Vector2 timeUseSkis{10, 12};
  static inline Vector2 timeUsePower{5, 10};
  static inline Vector2 timeUseMagnet{5, 10};
  static inline Vector2 timeUseRocket{5, 10};
  static inline Vector2 timeUseXPoint{5, 10};
  static inline Vector2 timeUseCable{5, 10};
  static inline float timeAddPerLevel = 3;
  static inline int levelUpgradePower = 0;
  static inline int levelUpgradeMagnet = 0;
  static inline int levelUpgradeRocket = 0;
  static inline int levelUpgradeXPoint = 0;
  static inline int levelUpgradeCable = 0;
  static inline int levelUpgradeSkis = 0;
  static inline int maxLevelItem = 10;
  static inline bool allowUseHoverbike = true;

  // ---- speeds, distances and tuning ----
  static inline float speedGame = 0.78f;
  static inline float maxSpeedGame = 1.5f;
  static inline float moreSpeedAni = 0;
  static inline float maxSpeedAni = 1.75f;
  static inline float speedAddMoreUse = 1;
  static inline float speedAddUseRocket = 2;
  static inline float speedSlowCollider = 0;
  static inline int distanceEnemy = 1;
  static inline int timeFarEnemy = 5;
  static inline float rangeReborn = 100;
  static inline float rangeRunObj = 100;
  static inline float rangeShowCoin = 50;
  static inline float rangeTakeOff = 30;
  static inline float rangeHireBack = 10;
  static inline float timeShowChest = 1.5f;
  static inline Vector2 KTCScenes{480, 800};
  static inline int versionCode = 2;

  // ---- hero and board selection ----
  static inline std::string codeHeroUse = "001";
  static inline std::string codeSkisUse = "001";
  static inline std::vector<std::string> listHeroUnlock{"001"};
  static inline std::vector<std::string> listSkisUnlock{"001"};
  static inline std::vector<Ref<GameObject>> listHeroUse;
  static inline std::vector<Ref<GameObject>> listSkisUse;
  static inline std::string codeSkisReward = "002";
  static inline std::string codeHeroReward = "002";

  // ---- settings ----
  static inline int indexLanguage = 0;
  static inline int autoCheckLang = 1;
  static inline int volumeBackground = 1;
  static inline int volumeAction = 1;
  static inline int reducedEffect = 0;
  static inline int skyEffect = 0;
  static inline int valueSensitivity = 60;
  static inline int countryEnemy = 1;
  static inline int curvedWorld = 1;
  static inline int clickRate = 0;
  static inline int totalUseGame = 0;
  static inline std::string gameGuide = "YES";
  static inline int stepGuide = 0;

  // ---- track position where the next run resumes ----
  static inline int indexTypeTerrain = 0;
  static inline int indexRunTerrain = 0;
  static inline float pointRunTerrain = 0;
  static inline float pointHeroTerrain = 0;
  static inline std::string listCodeTerrain;

  // ---- player name, rivals and social rewards ----
  static inline std::string fbName = "Null";
  static inline std::string fbLinkAvatar = "Null";
  static inline SpritePtr fbMyAvatar;
  static inline SpritePtr fbEnemyAvatar;
  static inline std::vector<std::string> fbAvatarEnemy;
  static inline std::vector<std::string> fbNameEnemy;
  static inline std::vector<float> fbHighScore;
  static inline std::string bonusFacebook = "No";
  static inline int coinBonusInvite = 300;
  static inline int coinMaxInvite = 5000;
  static inline Color colorListLine{0.9216f, 0.9216f, 0.9216f, 1};

  // ---- score server and request timing ----
  static inline std::string linkPost = ZORVANE_SCORE_SERVER_URL "PostScoreZV.php";
  static inline std::string linkGet = ZORVANE_SCORE_SERVER_URL "GetScoreZV.php";
  static inline std::string linkGetCountry = ZORVANE_SCORE_SERVER_URL "GetScoreCountryZV.php";
  static inline std::string linkGetDataMultiplayer =
      ZORVANE_SCORE_SERVER_URL "GetDataMultiplayerZV.php";
  static inline std::string linkGetMissions = ZORVANE_SCORE_SERVER_URL "GetMissions.php";
  static inline std::string linkGetChallenge = ZORVANE_SCORE_SERVER_URL "GetChallenge.php";
  static inline float requestTime = 0.1f;
  static inline float maxTime = 10;

  // ---- advertising and video rewards ----
  static inline std::string itemBonusViewAds = "Skis";
  static inline Vector2 numberSkisBonus{1, 3};
  static inline Vector2 numberKeyBonus{1, 2};
  static inline int timeShowInterstitial = 1;
  static inline int runTimeShowInterstitial = 0;

  // ---- missions and challenges ----
  static inline std::vector<ListMissionsClass> listMissions;
  static inline std::vector<ListChallengeClass> listChallenge;
  static inline bool newMissions = false;
  static inline bool newChallenge = false;
  static inline std::string dataMissionsUse;
  static inline std::string dataChallengeUse;
  static inline std::string dataMissionsNew;
  static inline std::string dataChallengeNew;
  static inline std::string dataMissionsOld;
  static inline std::string dataChallengeOld;
  static inline int indexItemMissions = 0;
  static inline int totalItemMissions = 0;
  static inline int runItemMissions = 0;
  static inline int indexBonusMissions = 0;
  static inline int totalBonusMissions = 0;
  static inline std::vector<std::string> listTextRequire;
  static inline std::vector<std::string> listTextColect;
  static inline int indexBonusChallenge = 0;
  static inline int totalBonusChallenge = 0;
  static inline bool autoGetMissions = true;
  static inline bool autoGetChallenge = true;

  // ---- multiplayer race ----
  static inline std::string namePlayOnline;
  static inline std::string nameRoomOnline;
  static inline std::vector<std::string> listNamePlayer;
  static inline bool startViewOnline = false;
  static inline Ref<GameObject> networkManager;
  static inline int winNow = 0;
  static inline int loseNow = 0;
  static inline int failNow = 0;
  static inline int bonusFirst = 0;
  static inline int bonusWin = 0;
  static inline int totalWin = 0;

  // ---- audio ----
  static inline std::vector<Ref<AudioSource>> audioSource;
  static inline float maxPitchCoin = 0.95f;
  static inline float minPitchCoin = 0.75f;
  static inline float numChangePith = 0.04f;
  static inline AudioClipPtr audioBackgrond, audioRoadBonus, audioButton, audioTapPlay,
      audioOpenBox, audioSwipeMove, audioSwipeUp, audioSwipeDown, audioUpSkis, audioCollider,
      audioColliderDie, audioSurprise, audioShowMessage, audioRocket, audioCable, audioTrapoline,
      audioBrokenGlass, audioParReborn, audioParColSkis, audioBonusText, audioEatBonusBox,
      audioPoStart, audioPoNear, audioPoFar;

  // ---- scene handles, assigned by the main page when it starts ----
  static inline Ref<GameObject> containMainGame, containHeroConstruct, containAchievement,
      containShopItem, containHighScore, containOpenBox;
  static inline Ref<Label> textCoinPlay, textScorePlay, textXPointPlay, textHighScore;
  static inline Ref<GameObject> panelHighScoreNow, panelViewEnemy, panelGameGuide, panelMissions,
      panelChallenge, panelBonus, panelEffectAddPoint, containEffectAddPoint, panelShowEatItemsLeft,
      panelShowEatItemsRight, containMesItems, containButtonBuy, panelCrackGlass, mesSaveMeBox,
      mesNotEnoughKey, bonusFirstBox, resultOnlineBox, parentResultOnline, panelBGEffectBonus,
      panelTextEffectBonus, panelTextEffectWinLose, panelFakeCity;
  static inline const ItemAddHero *itemShoeLeft = nullptr, *itemShoeRight = nullptr,
                                  *itemMagnet = nullptr, *itemRocket = nullptr,
                                  *itemCable = nullptr;
  static inline Ref<GameObject> parReborn, parSkisCollider, parSpeedFly;

  // ---- scene handles, assigned by other start-up components ----
  static inline Ref<GameObject> mainCharacter;
  static inline Ref<GameObject> poolTerrains, poolOthers;
  static inline std::vector<SpritePtr> listIconItem;
  static inline std::vector<SpritePtr> listIconBonus;
  static inline SpritePtr iconHeadStart, iconScoreBooster, iconAvatarNull;

  // ---- share links ----
  static inline std::string linkChange = "market://details?id=com.packagename.packagename";
  static inline std::string linkStoreGame = "?index=0";
  static inline std::string linkIconGame = "market://details?id=com.packagename.packagename";

  // ---- shared operations ----
  // A one-shot sound on a free player of audioSource; a coin sound rises in pitch within a streak.
  static void PlayAudioClipFree(const AudioClipPtr& clip, bool typeCoin);
  // Looping music on target's own player, created when it has none.
  static void PlayAudioClipLoop(const AudioClipPtr& clip, GameObject* target);
  // Physics steps that last the given seconds, rounded up.
  static int SecondsToTimePerFrame(float seconds);
  // Decimal digits without checks (a sign enters the sum as character code - 48); saturates
  // instead of overflowing.
  static int IntParseFast(std::string_view text);
  // IntParseFast for saved whole numbers that may carry a leading "-".
  static int IntParseSigned(std::string_view text);
  // Duration range of a power-up at its upgrade level.
  static Vector2 GetTimeItemUse(TypeItems kind);
  // Depth-first search of the descendants in child order.
  static GameObject* GetChildGameObject(GameObject* object, std::string_view name);
  // A copy of the accessory on target's bone for codeBody, or nullptr when there is no placement.
  static GameObject* SetModelUseItem(GameObject* target, std::string_view codeBody,
                                     const ItemAddHero* itemAdd, std::string_view nameItem,
                                     bool autoScale);
  static void RemoveModelUseItem(GameObject* target, std::string_view nameItem);
  static GameObject* HideModelUseItem(GameObject* target, std::string_view nameItem);
  static void SetLayer(GameObject* object, std::string_view layerName, bool includeChildren);
  // Shows a full-screen advert on every timeShowInterstitial-th call.
  static void CheckShowAds();
  // Settles a run that ended for good: coins and the best score.
  static void HandleGameOver();
  // Applies valueSensitivity to the main page's swipe thresholds.
  static void UpdateValueSensitivity();
  static bool CheckReceivedFB();
  // Stores where the track stands so the next run resumes there (the track does it, through
  // RunSeams).
  static void UpdateIndexRunTerrain();
};
