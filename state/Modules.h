#pragma once
// The one place where state shared between components lives: totals, the current run, power-ups,
// tuning, settings, missions, race names, sounds and scene handles. Plain static fields that every
// component reads and writes by name (no getters: per-frame code reads them directly), plus the
// small shared operations: the saved progress (state/SavedProgress.cpp), the run start, game-over
// and reward operations (state/RunStart.cpp, RunFlow.cpp, RunRewards.cpp, RunShare.cpp).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "state/ItemAddHero.h"
#include "state/MissionKinds.h"
#include "state/SavedKeys.h"
#include "state/StatusGame.h"
#include "state/TypeItems.h"

#ifndef ZORVANE_SCORE_SERVER_URL
#define ZORVANE_SCORE_SERVER_URL "http://127.0.0.1:8088/"
#endif

// How many runs ended by each cause, by the cause's name.
using EndCauseCounts = std::map<std::string, int>;

class Modules : public Component {
 public:
  // ---- fields: one line each in the table ----
#define VALUE(section, type, name, value) static inline type name = value;
#define HANDLE VALUE
#include "state/ModulesFields.h"
#undef HANDLE
#undef VALUE

  // ---- shared operations ----
  // Every field back to its default, as at process start (tests start from here).
  static void ResetAll();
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

  // ---- the run: start, revival, end (state/RunStart.cpp, state/RunFlow.cpp) ----
  // Puts the run's shared state back for a new run or the menu.
  static void ResetGame();
  // A revival for SaveMePrice() keys; false, changing nothing, when the player lacks them.
  static bool HandleReborn();
  // The state part of a revival.
  static void RebornGame();
  // 2 to the power timeSaveMe keys.
  static int SaveMePrice();
  // Whether a crashed run may offer the save-me box (not in a race, not settled yet).
  static bool CanOfferSaveMe();
  // The save-me offer declined or unaffordable: the first bonus on the first such end, else the
  // settlement.
  static void EndRunWithoutRevival();
  // Settles a run that ended for good, once: coins and the best score, then the next page.
  static void HandleGameOver();
  // The first-bonus reward, given once.
  static void ShowBonusFirst();

  // ---- in-run display (state/RunDisplay.cpp) ----
  // The slot of a new power-up timer panel, given the slots of the shown ones: even slots are the
  // left column, odd the right, row slot / 2.
  static int ItemPanelSlot(const std::vector<int>& usedSlots);
  // Height of a row of timer panels, in reference pixels.
  static constexpr float kItemPanelRow = 60;
  // The timer panel of a power-up that starts: a shown one of the kind restarts with a new
  // duration; else a new one from the column's template in the first free slot, its icon set.
  static void SetPanelShowItem(TypeItems codeItem, const SpritePtr& icon);
  // Makes the timer panels a run usually needs before it starts, so that showing one later makes
  // nothing new.
  static void PrepareItemPanels();
  // A floating "+N" label under parent at location, gone after timeDestroy seconds.
  static void ShowPanelEffectAddPoint(int pointAdd, Vector3 location, GameObject* parent,
                                      float timeDestroy);
  // Whether the head-start button may be used; its lock icon shows while it may not.
  static void SetAllowHoverbike(bool valueSet);

  // ---- rewards (state/RunRewards.cpp) and the share (state/RunShare.cpp) ----
  static void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus,
                                     Vector3 pointShow);
  // The video reward of the kind its request named ("Skis" or "Key").
  static void RewardKeysSkis(std::string_view kind);
  // The run's coins paid a second time.
  static void RewardDoubleCoins();
  // A rewarded video whose completion pays the kind named here ("Skis", "Key", "DoubleCoins").
  static void RequestRewardedVideo(const std::string& kind);
  static void ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus);
  static void ShowMessageBonusRoad(int typeMessage);
  // The best-score sentence in the current language, and the feed dialog's address sharing it.
  static std::string ShareText();
  static std::string ShareFeedLink();
  static void ClickShareFB();
  static void ClickShareFBOld();
  // Applies valueSensitivity to the main page's swipe thresholds.
  static void UpdateValueSensitivity();
  static bool CheckReceivedFB();
  // Stores where the track stands so the next run resumes there (the track does it, through
  // RunSeams).
  static void UpdateIndexRunTerrain();

  // ---- saved progress: keys, formats and defaults in state/SavedKeys.h ----
  // Reads every saved value into its field, once per launch before any page reads them.
  static void LoadDataSave();
  // One save per key with an operation of its own (SaveCoin, SaveKey, …): writes the key and its
  // check copy from the field and flushes the store, so the value survives the process dying.
#define ZORVANE_DECLARE_SAVE(operation, ...) static void operation();
#define ZORVANE_NO_SAVE(...)
  ZORVANE_SAVED_KEYS(ZORVANE_DECLARE_SAVE, ZORVANE_NO_SAVE, ZORVANE_NO_SAVE)
#undef ZORVANE_DECLARE_SAVE
#undef ZORVANE_NO_SAVE
  // The settings keys, language first, after any change of a setting or the language.
  static void SaveSettingValue();
  // Stamps now under prefix + "Year" … "Second" (plain integers) and flushes.
  static void SaveNewDateTime(std::string_view prefix);
  // The stamp under prefix; a part that is absent is now's; an impossible or future date is now.
  static DateTime LoadOldDateTime(std::string_view prefix);
};
