/*
 * Turns the live game state into the JSON sections of the state snapshot. AddStateSnapshotSections
 * registers one writer per section name, and each writer reads the static Modules fields and the
 * current scene objects when it is called. Scene objects may be missing, in the menu or in a test,
 * so the writers check for them and either leave out the dependent keys or write false or an empty
 * list. The Written and Named helpers give values, pictures and lists of pictures their JSON form.
 */
#include "game/Snapshots.h"

#include <algorithm>

#include "engine/app/FrameStatsSnapshot.h"
#include "engine/app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/RunEndPanel.h"
#include "game/SavedSnapshot.h"
#include "localisation/AllLanguages.h"
#include "pages/PageMainGame.h"
#include "platform/ads/TestAdProvider.h"
#include "runner/AutoplayBot.h"
#include "state/Modules.h"
#include "track/BarrierController.h"
#include "track/EnemyController.h"
#include "track/HighItemsController.h"
#include "track/ItemInformation.h"
#include "track/MagnetController.h"
#include "track/ShadowFixed.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
nlohmann::json Written(Vector2 v) {
  // Becomes a JSON array, so (3, 4) is written as [3, 4].
  return {v.x, v.y};
}
nlohmann::json Written(Color c) {
  return {c.r, c.g, c.b, c.a};
}
nlohmann::json Written(StatusGame status) {
  // Written as its number, the same form the "run" section uses for statusGame.
  return static_cast<int>(status);
}
// Fallback for types JSON can take directly. The overloads above win for vectors, colours and the
// game status because a plain function is preferred over a template on an equal match.
template <typename T>
nlohmann::json Written(const T& value) {
  return value;
}

// A picture by its name; null for an empty slot.
nlohmann::json Named(const SpritePtr& sprite) {
  return sprite ? nlohmann::json(sprite->name) : nlohmann::json();
}
nlohmann::json Named(const std::vector<SpritePtr>& sprites) {
  // Starts as an array so that an empty list is written as [] and not null. Empty slots stay in as
  // null, which keeps each name at the index of its picture.
  nlohmann::json names = nlohmann::json::array();
  for (const SpritePtr& sprite : sprites) names.push_back(Named(sprite));
  return names;
}
}  // namespace

void AddStateSnapshotSections() {
  StateSnapshot::AddSection("modules", WriteModulesSection);
  StateSnapshot::AddSection("track", WriteTrackSection);
  StateSnapshot::AddSection("resources", WriteResourcesSection);
  StateSnapshot::AddSection("saved", WriteSavedSection);
  StateSnapshot::AddSection("run", WriteRunSection);
  StateSnapshot::AddSection("languages", WriteLanguagesSection);
  StateSnapshot::AddSection("stats", WriteStatsSection);
  StateSnapshot::AddSection("pickups", WritePickupsSection);
  StateSnapshot::AddSection("pursuer", WritePursuerSection);
}

void WritePursuerSection(nlohmann::json& s) {
  s["distanceEnemy"] = Modules::distanceEnemy;
  EnemyController* enemy = EnemyController::Main();
  // Written in both cases; without a pursuer the keys that describe it are left out.
  s["present"] = enemy != nullptr;
  if (enemy) {
    Vector3 p = enemy->transform->position();
    s["position"] = {p.x, p.y, p.z};
    s["oldDistanceEnemy"] = enemy->oldDistanceEnemy;
    // Where it stands: at one of its two places, or on its way to one.
    const char* place = enemy->mesMoveNearFar ? (enemy->sightCheckMove > 0 ? "toNear" : "toFar")
                        : p.z == enemy->pointZNear ? "near"
                        : p.z == enemy->pointZFar  ? "far"
                                                   : "between";
    // While mesMoveNearFar is set, the sign of sightCheckMove gives the direction. Otherwise z
    // must equal a point exactly: with points at -5 and -20, a z of -5 reads "near" and -4.9 reads
    // "between".
    s["place"] = place;
    s["pointZNear"] = enemy->pointZNear;
    s["pointZFar"] = enemy->pointZFar;
    s["shown"] = enemy->MeshShown();
    auto* shadow = enemy->GetComponent<ShadowFixed>();
    GameObject* disc = shadow ? shadow->shadowShow.Get() : nullptr;
    // Counts the parents too: a disc that is active itself but sits under a hidden object is
    // reported as not shown.
    s["shadowShown"] = disc && disc->activeInHierarchy();
    Animation* player = enemy->aniEnemy.Get();
    AnimationState* playing = player ? player->playingState() : nullptr;
    // Null when there is no animation player or it is playing nothing.
    s["clip"] = playing ? nlohmann::json(playing->name) : nlohmann::json();
    s["mesRunAniNow"] = static_cast<int>(enemy->mesRunAniNow);
    s["overGame"] = enemy->overGame;
    // Only the number of recorded steps goes out, not the steps themselves.
    s["stepsRecorded"] = enemy->stepHero.size();
  }
  // The car belongs to the main page, not to the pursuer, so it is reported even when no pursuer
  // is present.
  PageMainGame* page = PageMainGame::Current();
  GameObject* car = page ? page->carPolice.Get() : nullptr;
  s["policeCarShown"] = car && car->activeInHierarchy();
  if (car) {
    Vector3 c = car->transform->position();
    s["policeCarPosition"] = {c.x, c.y, c.z};
  }
}

void WriteLanguagesSection(nlohmann::json& s) {
  int current = Modules::indexLanguage;
  s["code"] = AllLanguages::CodeOf(current);
  // The clamp keeps the list access in range: with ten languages, -1 would read entry 0 and 12
  // would read entry 9.
  s["name"] = AllLanguages::listLanguage[static_cast<size_t>(
      std::clamp(current, 0, AllLanguages::count - 1))];
  s["rightToLeft"] = AllLanguages::IsRightToLeft(current);
  s["fontA"] = AllLanguages::FontA(current)->name;
  s["fontB"] = AllLanguages::FontB(current)->name;
  s["tableProblems"] = AllLanguages::Problems();
}

void WriteStatsSection(nlohmann::json& s) {
  // Adds its keys to this same object, so the frame figures and the run counts stand side by side
  // in "stats".
  WriteFrameStats(s);
  s["runsPlayed"] = Modules::runsPlayed;
  s["runEnds"] = Modules::listEndCauses;
  s["runEndCounts"] = Modules::countEndCauses;
  const AutoplayBot* bot = AutoplayBot::Find();
  // Without a bot the section simply has no "autoplay" key.
  if (!bot) return;
  const AutoplayBot::Counts& c = bot->counts;
  s["autoplay"] = {
      {"skill", bot->skill},
      {"reactionSeconds", bot->ReactionTime()},
      {"swipes",
       {{"left", c.swipes[0]}, {"right", c.swipes[1]}, {"up", c.swipes[2]}, {"down", c.swipes[3]}}},
      {"doubleTaps", c.doubleTaps},
      {"buttonTaps", c.buttonTaps},
      {"overlooked", c.overlooked},
      {"revivals", c.revivals},
      {"declinedRevivals", c.declinedRevivals}};
}

void WriteResourcesSection(nlohmann::json& s) {
  s["listIconItem"] = Named(Modules::listIconItem);
  s["listIconBonus"] = Named(Modules::listIconBonus);
  s["iconHeadStart"] = Named(Modules::iconHeadStart);
  s["iconScoreBooster"] = Named(Modules::iconScoreBooster);
  s["iconAvatarNull"] = Named(Modules::iconAvatarNull);
  s["listIconLang"] = Named(AllLanguages::listIconLang);
  // Missions are reduced to their icon names and challenge letters to their values, both in list
  // order, so a position here is the index in Modules.
  nlohmann::json missions = nlohmann::json::array();
  for (const ListMissionsClass& kind : Modules::listMissions) missions.push_back(Named(kind.icon));
  s["listMissions"] = std::move(missions);
  nlohmann::json letters = nlohmann::json::array();
  for (const ListChallengeClass& letter : Modules::listChallenge) letters.push_back(letter.value);
  s["listChallenge"] = std::move(letters);
}

void WriteRunSection(nlohmann::json& s) {
  s["statusGame"] = static_cast<int>(Modules::statusGame);
  s["scorePlayer"] = Modules::scorePlayer;
  s["coinPlayer"] = Modules::coinPlayer;
  s["settled"] = Modules::runSettled;
  s["totalCoin"] = Modules::totalCoin;
  s["totalScore"] = Modules::totalScore;
  s["coinSettled"] = Modules::coinSettled;
  s["newBestSettled"] = Modules::newBestSettled;
  s["runEndPage"] = Modules::runEndPage;
  s["runsPlayed"] = Modules::runsPlayed;
  s["listEndCauses"] = Modules::listEndCauses;
  // The same lookup by name that RunSeams::openRunEndPage uses to show the panel, so both mean the
  // same object. If there is no holder, the panel counts as not shown.
  GameObject* holder = GameObject::Find("RunEndPanel");
  auto* panel = holder ? holder->GetComponent<RunEndPanel>() : nullptr;
  s["panelRunEndShown"] = panel && panel->Shown();
  // The counters exist only on the test provider. The cast gives null for another provider or for
  // none, and the "ads" key is then left out.
  auto* ads = dynamic_cast<TestAdProvider*>(Ads::Provider());
  if (!ads) return;
  s["ads"] = {{"canvas", ads->showCanvas()},
              {"interstitials", ads->shownCount},
              {"rewarded", ads->rewardedCount},
              {"rewardedCompleted", ads->rewardedCompleted},
              {"lastEvent", ads->lastEvent}};
}

void WriteTrackSection(nlohmann::json& s) {
  TerrainController* track = TerrainController::Main();
  s["present"] = track != nullptr;
  // This and the score text do not depend on the track, so they are written before the return for
  // a missing one.
  s["runStartedAt"] = PageMainGame::startedAt;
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
  // One entry per segment in the list's own order, each carrying the barriers and pickups that are
  // active on it.
  for (const TerrainInformation* seg : track->listShowTerrain)
    shown.push_back({{"code", seg->codeTerrain},
                     {"z", seg->transform->position().z},
                     {"length", seg->lengthTerrain},
                     {"supportMenu", seg->supportMenu},
                     {"startReset", seg->startReset},
                     {"barriers", ShownBarriers(*seg)},
                     {"pickups", LaidPickups(*seg)}});
  s["listShowTerrain"] = std::move(shown);
}

nlohmann::json ShownBarriers(const TerrainInformation& segment) {
  // Stand-ins a failed roll showed count too: they are what the runner meets.
  nlohmann::json list = nlohmann::json::array();
  // The loop goes over pointers to the two lists, so comparing the pointer below tells which list
  // an object came from.
  for (const std::vector<GameObject*>* group : {&segment.listDisplays, &segment.listInsteads})
    for (const GameObject* object : *group) {
      const BarrierController* b = object->GetComponent<BarrierController>();
      // The lists mix barriers with other objects, such as pickups; those and inactive barriers
      // are skipped.
      if (!b || !object->activeSelf()) continue;
      Vector3 p = object->transform->position();
      // Lanes are 5 units wide and centred on 0: x = -5 gives lane -1, and x = 4.8 gives 0.96,
      // rounded to 1. A barrier that has a speed but has not started yet is "live": false and
      // "moving": false.
      list.push_back({{"kind", object->name},
                      {"lane", Mathf::RoundToInt(p.x / 5)},
                      {"z", p.z},
                      {"length", b->lengthBarrier},
                      {"moving", b->speedMove != 0 && b->startNow},
                      {"live", b->startNow},
                      {"standIn", group == &segment.listInsteads}});
    }
  return list;
}

// Walks the same two lists as ShownBarriers but keeps the objects with ItemInformation.
nlohmann::json LaidPickups(const TerrainInformation& segment) {
  nlohmann::json list = nlohmann::json::array();
  for (const std::vector<GameObject*>* group : {&segment.listDisplays, &segment.listInsteads})
    for (const GameObject* object : *group) {
      const auto* item = object->GetComponent<ItemInformation>();
      if (!item || !object->activeSelf()) continue;
      Vector3 p = object->transform->position();
      // Being listed means the object is active; "shown" is separate, since an active item can
      // have its first child hidden.
      list.push_back({{"kind", static_cast<int>(item->typeItem)},
                      {"name", object->name},
                      {"lane", Mathf::RoundToInt(p.x / 5)},
                      {"z", p.z},
                      {"y", p.y},
                      {"live", item->startNow},
                      {"waiting", item->checkShowItems},
                      {"shown", item->FirstChildShown()},
                      {"standIn", group == &segment.listInsteads}});
    }
  return list;
}

void WritePickupsSection(nlohmann::json& s) {
  s["coinPlayer"] = Modules::coinPlayer;
  s["totalKey"] = Modules::totalKey;
  // Reports the text on the label beside the counter itself, so a label that lags behind
  // coinPlayer can be noticed.
  if (Label* label = Modules::textCoinPlay.Get()) s["textCoinPlay"] = label->text;
  HighItemsController* trail = HighItemsController::Pool();
  s["poolPresent"] = trail != nullptr;
  if (trail) {
    nlohmann::json laid = nlohmann::json::array();
    for (const std::vector<Ref<GameObject>>* list : {&trail->listCoins, &trail->listItems})
      for (const Ref<GameObject>& object : *list) {
        GameObject* o = object.Get();
        // Pool objects are held by reference and may be gone; inactive ones are not laid out at
        // the moment.
        if (!o || !o->activeSelf()) continue;
        Vector3 p = o->transform->position();
        laid.push_back({{"name", o->name}, {"x", p.x}, {"y", p.y}, {"z", p.z}});
      }
    // The pool's lane counters go with the laid objects, and the whole "trail" key is absent when
    // there is no pool.
    s["trail"] = {{"laid", std::move(laid)},
                  {"lockAllItem", trail->lockAllItem},
                  {"indexLane", trail->indexLane},
                  {"runCoinLane", trail->runCoinLane},
                  {"totalCoinLane", trail->totalCoinLane},
                  {"heighItems", trail->heighItems}};
  }
  nlohmann::json magnets = nlohmann::json::array();
  // Only magnets on the runner or below it are sought. With no runner the list is written empty.
  if (GameObject* runner = Modules::mainCharacter.Get()) {
    std::vector<MagnetController*> found;
    runner->GetComponentsInChildren(found, true);
    for (const MagnetController* m : found)
      magnets.push_back({{"type", static_cast<int>(m->typeMagnet)},
                         {"radius", m->radiusMagnet},
                         {"pulling", m->SourceActive()}});
  }
  s["magnets"] = std::move(magnets);
}

void WriteModulesSection(nlohmann::json& s) {
// ModulesFields.h lists the fields as macro calls, and these definitions turn each VALUE into one
// assignment: a field named totalKey becomes s["totalKey"] = Written(Modules::totalKey). HANDLE
// expands to nothing, which keeps those fields out. A new VALUE entry therefore appears here by
// itself, provided Written or JSON can take its type. Both macros are undefined afterwards so they
// cannot leak into later code.
#define VALUE(section, type, name, value) s[#name] = Written(Modules::name);
#define HANDLE(section, type, name, value)
#include "state/ModulesFields.h"
#undef HANDLE
#undef VALUE
}
