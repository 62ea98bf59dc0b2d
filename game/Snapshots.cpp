#include "game/Snapshots.h"

#include "engine/app/Snapshot.h"
#include "engine/render/Camera.h"
#include "game/AutoRunStart.h"
#include "state/Modules.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
nlohmann::json Pair(Vector2 v) {
  return {v.x, v.y};
}
nlohmann::json Colour(Color c) {
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

void AddStateSnapshotSections() {
  StateSnapshot::AddSection("modules", WriteModulesSection);
  StateSnapshot::AddSection("track", WriteTrackSection);
}

void WriteTrackSection(nlohmann::json& s) {
  Camera* camera = Camera::main();
  TerrainController* track = camera ? camera->GetComponent<TerrainController>() : nullptr;
  s["present"] = track != nullptr;
  s["runStartedAt"] = AutoRunStart::startedAt;
  if (Label* label = Modules::textScorePlay.Get()) s["textScorePlay"] = label->text;
  if (!track) return;
  s["indexScenesNow"] = track->indexScenesNow;
  s["runCodeTerrain"] = track->runCodeTerrain;
  s["runFront"] = track->runFront;
  s["listCodeTerrain"] = track->listCodeTerrain;
  s["oldIndexScenesNow"] = track->oldIndexScenesNow;
  s["numEditSpeed"] = track->numEditSpeed;
  s["pointBySpeed"] = track->pointBySpeed;
  s["timeChangeSpeed"] = track->timeChangeSpeed;
  s["stepSpeedMove"] = track->stepSpeedMove;
  nlohmann::json shown = nlohmann::json::array();
  for (const TerrainInformation* seg : track->listShowTerrain)
    shown.push_back({{"code", seg->codeTerrain}, {"z", seg->transform->position().z}});
  s["listShowTerrain"] = std::move(shown);
}

void WriteModulesSection(nlohmann::json& s) {
  s["totalCoin"] = Modules::totalCoin;
  s["totalKey"] = Modules::totalKey;
  s["totalScore"] = Modules::totalScore;
  s["totalSkis"] = Modules::totalSkis;
  s["totalScoreBooster"] = Modules::totalScoreBooster;
  s["totalHeadStart"] = Modules::totalHeadStart;
  s["totalMysteryBox"] = Modules::totalMysteryBox;
  s["maxHoverboard"] = Modules::maxHoverboard;
  s["maxHeadstart"] = Modules::maxHeadstart;
  s["maxScorebooster"] = Modules::maxScorebooster;
  s["statusGame"] = static_cast<int>(Modules::statusGame);
  s["scorePlayer"] = Modules::scorePlayer;
  s["coinPlayer"] = Modules::coinPlayer;
  s["xPointPlayer"] = Modules::xPointPlayer;
  s["numberXpoint"] = Modules::numberXpoint;
  s["timeSaveMe"] = Modules::timeSaveMe;
  s["totalScoreNow"] = Modules::totalScoreNow;
  s["showScorePlay"] = Modules::showScorePlay;
  s["autoTapPlay"] = Modules::autoTapPlay;
  s["nextPageOpenBox"] = Modules::nextPageOpenBox;
  s["startBonusRoad"] = Modules::startBonusRoad;
  s["runAffterDownBonus"] = Modules::runAffterDownBonus;
  s["runGameOverEffect"] = Modules::runGameOverEffect;
  s["getPointFirst"] = Modules::getPointFirst;
  s["oldTypeMessage"] = Modules::oldTypeMessage;
  s["pitchCoin"] = Modules::pitchCoin;
  s["oldTime"] = Modules::oldTime;
  s["oldTimePlayCoin"] = Modules::oldTimePlayCoin;
  s["useSkis"] = Modules::useSkis;
  s["usePower"] = Modules::usePower;
  s["useMagnet"] = Modules::useMagnet;
  s["useRocket"] = Modules::useRocket;
  s["useJumper"] = Modules::useJumper;
  s["useXPoint"] = Modules::useXPoint;
  s["useCable"] = Modules::useCable;
  s["useBonus"] = Modules::useBonus;
  s["timeUseSkis"] = Pair(Modules::timeUseSkis);
  s["timeUsePower"] = Pair(Modules::timeUsePower);
  s["timeUseMagnet"] = Pair(Modules::timeUseMagnet);
  s["timeUseRocket"] = Pair(Modules::timeUseRocket);
  s["timeUseXPoint"] = Pair(Modules::timeUseXPoint);
  s["timeUseCable"] = Pair(Modules::timeUseCable);
  s["timeAddPerLevel"] = Modules::timeAddPerLevel;
  s["levelUpgradePower"] = Modules::levelUpgradePower;
  s["levelUpgradeMagnet"] = Modules::levelUpgradeMagnet;
  s["levelUpgradeRocket"] = Modules::levelUpgradeRocket;
  s["levelUpgradeXPoint"] = Modules::levelUpgradeXPoint;
  s["levelUpgradeCable"] = Modules::levelUpgradeCable;
  s["levelUpgradeSkis"] = Modules::levelUpgradeSkis;
  s["maxLevelItem"] = Modules::maxLevelItem;
  s["allowUseHoverbike"] = Modules::allowUseHoverbike;
  s["speedGame"] = Modules::speedGame;
  s["maxSpeedGame"] = Modules::maxSpeedGame;
  s["moreSpeedAni"] = Modules::moreSpeedAni;
  s["maxSpeedAni"] = Modules::maxSpeedAni;
  s["speedAddMoreUse"] = Modules::speedAddMoreUse;
  s["speedAddUseRocket"] = Modules::speedAddUseRocket;
  s["speedSlowCollider"] = Modules::speedSlowCollider;
  s["distanceEnemy"] = Modules::distanceEnemy;
  s["timeFarEnemy"] = Modules::timeFarEnemy;
  s["rangeReborn"] = Modules::rangeReborn;
  s["rangeRunObj"] = Modules::rangeRunObj;
  s["rangeShowCoin"] = Modules::rangeShowCoin;
  s["rangeTakeOff"] = Modules::rangeTakeOff;
  s["rangeHireBack"] = Modules::rangeHireBack;
  s["timeShowChest"] = Modules::timeShowChest;
  s["KTCScenes"] = Pair(Modules::KTCScenes);
  s["versionCode"] = Modules::versionCode;
  s["codeHeroUse"] = Modules::codeHeroUse;
  s["codeSkisUse"] = Modules::codeSkisUse;
  s["listHeroUnlock"] = Modules::listHeroUnlock;
  s["listSkisUnlock"] = Modules::listSkisUnlock;
  s["codeSkisReward"] = Modules::codeSkisReward;
  s["codeHeroReward"] = Modules::codeHeroReward;
  s["indexLanguage"] = Modules::indexLanguage;
  s["autoCheckLang"] = Modules::autoCheckLang;
  s["volumeBackground"] = Modules::volumeBackground;
  s["volumeAction"] = Modules::volumeAction;
  s["reducedEffect"] = Modules::reducedEffect;
  s["skyEffect"] = Modules::skyEffect;
  s["valueSensitivity"] = Modules::valueSensitivity;
  s["countryEnemy"] = Modules::countryEnemy;
  s["curvedWorld"] = Modules::curvedWorld;
  s["clickRate"] = Modules::clickRate;
  s["totalUseGame"] = Modules::totalUseGame;
  s["gameGuide"] = Modules::gameGuide;
  s["stepGuide"] = Modules::stepGuide;
  s["indexTypeTerrain"] = Modules::indexTypeTerrain;
  s["indexRunTerrain"] = Modules::indexRunTerrain;
  s["pointRunTerrain"] = Modules::pointRunTerrain;
  s["pointHeroTerrain"] = Modules::pointHeroTerrain;
  s["listCodeTerrain"] = Modules::listCodeTerrain;
  s["fbName"] = Modules::fbName;
  s["fbLinkAvatar"] = Modules::fbLinkAvatar;
  s["fbAvatarEnemy"] = Modules::fbAvatarEnemy;
  s["fbNameEnemy"] = Modules::fbNameEnemy;
  s["fbHighScore"] = Modules::fbHighScore;
  s["bonusFacebook"] = Modules::bonusFacebook;
  s["coinBonusInvite"] = Modules::coinBonusInvite;
  s["coinMaxInvite"] = Modules::coinMaxInvite;
  s["colorListLine"] = Colour(Modules::colorListLine);
  s["linkPost"] = Modules::linkPost;
  s["linkGet"] = Modules::linkGet;
  s["linkGetCountry"] = Modules::linkGetCountry;
  s["linkGetDataMultiplayer"] = Modules::linkGetDataMultiplayer;
  s["linkGetMissions"] = Modules::linkGetMissions;
  s["linkGetChallenge"] = Modules::linkGetChallenge;
  s["requestTime"] = Modules::requestTime;
  s["maxTime"] = Modules::maxTime;
  s["itemBonusViewAds"] = Modules::itemBonusViewAds;
  s["numberSkisBonus"] = Pair(Modules::numberSkisBonus);
  s["numberKeyBonus"] = Pair(Modules::numberKeyBonus);
  s["timeShowInterstitial"] = Modules::timeShowInterstitial;
  s["runTimeShowInterstitial"] = Modules::runTimeShowInterstitial;
  s["newMissions"] = Modules::newMissions;
  s["newChallenge"] = Modules::newChallenge;
  s["dataMissionsUse"] = Modules::dataMissionsUse;
  s["dataChallengeUse"] = Modules::dataChallengeUse;
  s["dataMissionsNew"] = Modules::dataMissionsNew;
  s["dataChallengeNew"] = Modules::dataChallengeNew;
  s["dataMissionsOld"] = Modules::dataMissionsOld;
  s["dataChallengeOld"] = Modules::dataChallengeOld;
  s["indexItemMissions"] = Modules::indexItemMissions;
  s["totalItemMissions"] = Modules::totalItemMissions;
  s["runItemMissions"] = Modules::runItemMissions;
  s["indexBonusMissions"] = Modules::indexBonusMissions;
  s["totalBonusMissions"] = Modules::totalBonusMissions;
  s["listTextRequire"] = Modules::listTextRequire;
  s["listTextColect"] = Modules::listTextColect;
  s["indexBonusChallenge"] = Modules::indexBonusChallenge;
  s["totalBonusChallenge"] = Modules::totalBonusChallenge;
  s["autoGetMissions"] = Modules::autoGetMissions;
  s["autoGetChallenge"] = Modules::autoGetChallenge;
  s["namePlayOnline"] = Modules::namePlayOnline;
  s["nameRoomOnline"] = Modules::nameRoomOnline;
  s["listNamePlayer"] = Modules::listNamePlayer;
  s["startViewOnline"] = Modules::startViewOnline;
  s["winNow"] = Modules::winNow;
  s["loseNow"] = Modules::loseNow;
  s["failNow"] = Modules::failNow;
  s["bonusFirst"] = Modules::bonusFirst;
  s["bonusWin"] = Modules::bonusWin;
  s["totalWin"] = Modules::totalWin;
  s["maxPitchCoin"] = Modules::maxPitchCoin;
  s["minPitchCoin"] = Modules::minPitchCoin;
  s["numChangePith"] = Modules::numChangePith;
  s["linkChange"] = Modules::linkChange;
  s["linkStoreGame"] = Modules::linkStoreGame;
  s["linkIconGame"] = Modules::linkIconGame;
}
