// The run flow on the registry alone: what a new run puts back, the revival price, the
// settlement and the page it opens, the rewards and the share link.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "platform/ads/TestAdProvider.h"
#include "state/Modules.h"
#include "state/RunSeams.h"
#include "state/SaveLoadData.h"

namespace {
// The registry, the hooks and the preference store are shared by the whole process, so they are
// put back on both sides of each test. Opening ":memory:" again gives an empty store, and a key
// that nothing has saved reads as "".
class RunFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::ResetAll();
    RunSeams::Clear();
    PreferenceStore::OpenShared(":memory:");
  }
  // The tests install hooks that capture their local variables by reference. Those variables are
  // gone once the test body returns, so the hooks must be cleared here before anything can call
  // them.
  void TearDown() override {
    Modules::ResetAll();
    RunSeams::Clear();
    Ads::SetProvider(nullptr);
    PreferenceStore::OpenShared(":memory:");
  }
  // What the next launch would read for the key ("" when absent).
  static std::string Saved(const char* key) { return SaveLoadData::LoadData(key, true); }
  // As a member, the world outlives TearDown, so the registry drops its handles while the objects
  // still exist.
  World world;
};

// A provider that keeps the video open until the test closes it.
class HeldVideo : public AdsProvider {
 public:
  void ShowInterstitial() override { ++interstitials; }
  // Keeps the callback instead of calling it: the test ends the video by calling pending with true
  // for watched to the end or false for closed early. A second request replaces the first
  // callback.
  void ShowRewardedVideo(RewardedClosed onClosed) override { pending = std::move(onClosed); }
  int interstitials = 0;
  RewardedClosed pending;
};

// The pointer is borrowed: Ads owns the provider, and it stays valid until another provider or
// none is set, which TearDown does.
HeldVideo* InstallHeldVideo() {
  auto provider = std::make_unique<HeldVideo>();
  HeldVideo* held = provider.get();
  Ads::SetProvider(std::move(provider));
  return held;
}
}  // namespace

// Each case pairs a change with a check of the starting value. A field added to the run's state
// needs a case here, with a dirty value that differs from the reset one, or the check proves
// nothing.
TEST_F(RunFlow, ANewRunPutsBackEveryFieldTheRunChanged) {
  struct Case {
    const char* field;
    std::function<void()> dirty;
    std::function<bool()> isReset;
  };
  const std::vector<Case> cases = {
      {"statusGame", [] { Modules::statusGame = StatusGame::over; },
       [] { return Modules::statusGame == StatusGame::menu; }},
      {"startBonusRoad", [] { Modules::startBonusRoad = true; },
       [] { return !Modules::startBonusRoad; }},
      {"speedGame", [] { Modules::speedGame = 1.4f; }, [] { return Modules::speedGame == 0.78f; }},
      {"speedAddMoreUse", [] { Modules::speedAddMoreUse = 0; },
       [] { return Modules::speedAddMoreUse == 1; }},
      {"coinPlayer", [] { Modules::coinPlayer = 55; }, [] { return Modules::coinPlayer == 0; }},
      {"scorePlayer", [] { Modules::scorePlayer = 900; }, [] { return Modules::scorePlayer == 0; }},
      {"xPointPlayer", [] { Modules::xPointPlayer = 4; },
       [] { return Modules::xPointPlayer == 1; }},
      {"numberXpoint", [] { Modules::numberXpoint = 3; },
       [] { return Modules::numberXpoint == 1; }},
      {"power-up flags",
       [] {
         // The eight flags share one case, so a failure names the group and not the single flag.
         Modules::useSkis = Modules::usePower = Modules::useMagnet = Modules::useRocket = true;
         Modules::useJumper = Modules::useXPoint = Modules::useCable = Modules::useBonus = true;
       },
       [] {
         return !(Modules::useSkis || Modules::usePower || Modules::useMagnet ||
                  Modules::useRocket || Modules::useJumper || Modules::useXPoint ||
                  Modules::useCable || Modules::useBonus);
       }},
      {"allowUseHoverbike", [] { Modules::allowUseHoverbike = false; },
       [] { return Modules::allowUseHoverbike; }},
      {"distanceEnemy", [] { Modules::distanceEnemy = 0; },
       [] { return Modules::distanceEnemy == 1; }},
      {"timeSaveMe", [] { Modules::timeSaveMe = 3; }, [] { return Modules::timeSaveMe == 0; }},
      {"totalMysteryBox", [] { Modules::totalMysteryBox = 2; },
       [] { return Modules::totalMysteryBox == 0; }},
      {"pitchCoin", [] { Modules::pitchCoin = 0.8f; }, [] { return Modules::pitchCoin == 0.95f; }},
      {"oldTime", [] { Modules::oldTime = 12; }, [] { return Modules::oldTime == 0; }},
      {"showScorePlay", [] { Modules::showScorePlay = true; },
       [] { return !Modules::showScorePlay; }},
      {"runGameOverEffect", [] { Modules::runGameOverEffect = true; },
       [] { return !Modules::runGameOverEffect; }},
      {"getPointFirst", [] { Modules::getPointFirst = true; },
       [] { return !Modules::getPointFirst; }},
      {"startViewOnline", [] { Modules::startViewOnline = true; },
       [] { return !Modules::startViewOnline; }},
      {"stepGuide", [] { Modules::stepGuide = 4; }, [] { return Modules::stepGuide == 0; }},
      {"runSettled", [] { Modules::runSettled = true; }, [] { return !Modules::runSettled; }},
      {"causeEndRun", [] { Modules::causeEndRun = "leftPlayArea"; },
       [] { return Modules::causeEndRun.empty(); }},
  };
  // All fields are dirtied before the one reset, so a reset that works only while some other field
  // is untouched fails here.
  for (const Case& c : cases) c.dirty();
  Modules::ResetGame();
  for (const Case& c : cases) EXPECT_TRUE(c.isReset()) << c.field;
}

// ResetGame reaches the track and the missions only through hooks, which the test replaces with a
// log. The order is part of the check: missions, challenge, then pickups, although the hooks are
// assigned in another order.
TEST_F(RunFlow, ANewRunEmptiesThePanelsAndCallsTheTrackAndMissionHooks) {
  GameObject* items = GameObject::Create("ContainMesItems");
  GameObject::Create("Panel", items->transform);
  GameObject::Create("Panel", items->transform);
  Modules::containMesItems = items;
  GameObject* bonus = GameObject::Create("PanelBonus");
  Modules::panelBonus = bonus;
  auto* x = GameObject::Create("TextXPointPlay")->AddComponent<Label>();
  x->text = "x5";
  Modules::textXPointPlay = x;
  std::vector<std::string> calls;
  RunSeams::resetPickups = [&] { calls.push_back("pickups"); };
  RunSeams::resetMissions = [&] { calls.push_back("missions"); };
  RunSeams::resetChallenge = [&] { calls.push_back("challenge"); };

  Modules::ResetGame();
  // No frame has run since the reset, so the panels must leave the container at once and not at
  // the end of a frame.
  EXPECT_EQ(items->transform->childCount(), 0);
  EXPECT_FALSE(bonus->activeSelf());
  EXPECT_EQ(x->text, "x1");
  EXPECT_EQ(calls, (std::vector<std::string>{"missions", "challenge", "pickups"}));
}

// The price is 2 to the power of timeSaveMe, the revivals already bought in this run: 1, then 2,
// then 4. Six keys pay for the first two and leave 6 - 1 - 2 = 3, which is too few for the third.
TEST_F(RunFlow, EachRevivalDoublesThePriceAndOneTheKeysCannotPayChangesNothing) {
  std::vector<std::string> calls;
  RunSeams::dropPowerUps = [&] { calls.push_back("drop"); };
  RunSeams::restartRunner = [&] { calls.push_back("restart"); };
  RunSeams::clearAroundRunner = [&](float radius) {
    calls.push_back("clear " + std::to_string(static_cast<int>(radius)));
  };
  Modules::totalKey = 6;
  // Saved up front so that the store and the registry agree before the first purchase.
  Modules::SaveKey();
  Modules::speedGame = 1;
  for (int price : {1, 2}) {
    Modules::statusGame = StatusGame::over;
    Modules::useMagnet = true;
    EXPECT_EQ(Modules::SaveMePrice(), price);
    // A paid revival takes and saves the keys, drops the power-ups, restarts the runner and then
    // clears the track around it, in that order. The game is back in play afterwards.
    ASSERT_TRUE(Modules::HandleReborn());
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(Modules::useMagnet);
    EXPECT_EQ(Modules::distanceEnemy, 2);
  }
  EXPECT_EQ(Modules::totalKey, 3);
  EXPECT_EQ(Saved("SaveKey"), "3");
  EXPECT_EQ(calls, (std::vector<std::string>{"drop", "restart", "clear 100", "drop", "restart",
                                             "clear 100"}));
  // The third revival costs 4.
  Modules::statusGame = StatusGame::over;
  // The refusal comes before any change: the keys, the saved count, the number of revivals and the
  // status all stay as they were, so the run can still be ended normally.
  EXPECT_FALSE(Modules::HandleReborn());
  EXPECT_EQ(Modules::totalKey, 3);
  EXPECT_EQ(Saved("SaveKey"), "3");
  EXPECT_EQ(Modules::timeSaveMe, 2);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  // A price past any key count does not overflow.
  Modules::timeSaveMe = 40;
  EXPECT_GT(Modules::SaveMePrice(), 1000000);
}

// The best score starts at 100 after ResetAll. A new best opens its page ahead of a waiting box,
// and a box goes ahead of the achievement page. The case scores sit just around 100 to fix that
// equality is not a new best.
TEST_F(RunFlow, TheSettlementPaysOnceAndOpensExactlyOnePage) {
  struct Case {
    float score;
    int boxes;
    RunEndPage page;
    float best;
  };
  const Case cases[] = {
      {150, 1, RunEndPage::highScore, 150},  // a new best first; the box waits for later
      {100, 1, RunEndPage::openBox, 100},    // equal to the best is no new best
      {99, 0, RunEndPage::achievement, 100},
  };
  for (const Case& c : cases) {
    Modules::ResetAll();
    PreferenceStore::OpenShared(":memory:");
    std::vector<RunEndPage> opened;
    // Captures this round's list by reference, so it is set again in each round before a run ends.
    RunSeams::openRunEndPage = [&](RunEndPage page) { opened.push_back(page); };
    Modules::totalCoin = 40;
    Modules::coinPlayer = 12;
    Modules::scorePlayer = c.score;
    Modules::totalMysteryBox = c.boxes;
    Modules::statusGame = StatusGame::over;
    Modules::causeEndRun = "leftPlayArea";
    Modules::HandleGameOver();
    Modules::HandleGameOver();  // a second ending of the same run
    EXPECT_EQ(opened, std::vector<RunEndPage>{c.page}) << c.score;
    // 40 + 12 = 52; a second payment would make 64. runSettled is what turns the second call away.
    EXPECT_EQ(Modules::totalCoin, 52) << c.score;
    EXPECT_EQ(Modules::totalScore, c.best) << c.score;
    EXPECT_EQ(Saved("SaveCoin"), "52") << c.score;
    // The score is written only when the best changes; otherwise the key stays absent and reads as
    // "".
    EXPECT_EQ(Saved("SaveScore"), c.best > 100 ? "150" : "") << "saved only for a new best";
    EXPECT_EQ(Modules::totalMysteryBox, c.boxes) << "kept for the pages that follow";
    EXPECT_TRUE(Modules::showScorePlay);
    EXPECT_EQ(Modules::runsPlayed, 1);
    EXPECT_EQ(Modules::listEndCauses, std::vector<std::string>{"leftPlayArea"});
    EXPECT_FALSE(Modules::HandleReborn()) << "a settled run cannot be revived";
  }
}

// Pickups raise the totals in memory without a save, so the settlement has to write each of them.
// A total left out there would be lost when the game closes.
TEST_F(RunFlow, TheSettlementSavesWhatWasTakenOnTheTrackNotOnlyCoins) {
  // Picked up during the run: the totals changed in memory only.
  Modules::totalKey = 4;
  Modules::totalSkis = 8;
  Modules::totalHeadStart = 2;
  Modules::totalScoreBooster = 1;
  Modules::statusGame = StatusGame::over;
  Modules::HandleGameOver();
  EXPECT_EQ(Saved("SaveKey"), "4");
  EXPECT_EQ(Saved("SaveSkis"), "8");
  EXPECT_EQ(Saved("SaveHeadStart"), "2");
  EXPECT_EQ(Saved("SaveScoreBooster"), "1");
}

// With an interval of 2, four runs ask for adverts at the second and the fourth. The track
// position is stored at the end of each run, whether or not an advert is shown.
TEST_F(RunFlow, TheSettlementAsksForAnAdvertAtTheCadenceAndStoresTheTrackPosition) {
  HeldVideo* ads = InstallHeldVideo();
  int stored = 0;
  RunSeams::updateIndexRunTerrain = [&] { ++stored; };
  Modules::timeShowInterstitial = 2;
  for (int run = 0; run < 4; ++run) {
    // Clears runSettled; without it the settlement would take the later endings for repeats of the
    // first and skip them.
    Modules::ResetGame();
    Modules::statusGame = StatusGame::over;
    Modules::HandleGameOver();
  }
  EXPECT_EQ(ads->interstitials, 2);
  EXPECT_EQ(stored, 4);
}

// The first end adds 5000 coins and board "002" to the run's 10 coins, which gives 5010. A player
// who already owns the board gets the coins alone: the list gains no duplicate and is not saved
// again.
TEST_F(RunFlow, TheFirstEndWithoutRevivalPaysTheFirstBonusOnceThenSettles) {
  for (bool boardOwned : {false, true}) {
    Modules::ResetAll();
    PreferenceStore::OpenShared(":memory:");
    if (boardOwned) Modules::listSkisUnlock = {"001", "002"};
    Modules::coinPlayer = 10;
    Modules::statusGame = StatusGame::over;
    Modules::EndRunWithoutRevival();
    EXPECT_EQ(Modules::totalCoin, 5010) << boardOwned;
    EXPECT_EQ(Modules::listSkisUnlock, (std::vector<std::string>{"001", "002"})) << boardOwned;
    EXPECT_EQ(Modules::bonusFirst, 1);
    EXPECT_EQ(Saved("SaveSkisUnlock"), boardOwned ? "" : "001;002");
    // The saved text holds three flags joined by semicolons, and the first of them is bonusFirst.
    EXPECT_EQ(Saved("SaveBonusWinFirst"), "1;0;0");
    EXPECT_TRUE(Modules::runSettled) << "no first-bonus dialog is there to settle it later";
    // The next run's end pays no second bonus.
    Modules::ResetGame();
    Modules::coinPlayer = 10;
    Modules::statusGame = StatusGame::over;
    Modules::EndRunWithoutRevival();
    EXPECT_EQ(Modules::totalCoin, 5020) << boardOwned;
  }
}

// Both conditions are needed: the status must be over, and startViewOnline, which marks a race,
// must be off. A run that is merely stopped does not qualify.
TEST_F(RunFlow, SaveMeIsOfferedOnlyForACrashedRunOutsideARace) {
  Modules::statusGame = StatusGame::over;
  EXPECT_TRUE(Modules::CanOfferSaveMe());
  Modules::startViewOnline = true;
  EXPECT_FALSE(Modules::CanOfferSaveMe());
  Modules::startViewOnline = false;
  Modules::statusGame = StatusGame::stop;
  EXPECT_FALSE(Modules::CanOfferSaveMe());
}

// The kind picks the total that grows: 0 coins, 1 keys, 3 head starts, 4 score boosters; kind 7
// changes none of the four.
TEST_F(RunFlow, MissionRewardsRoundCoinsToHundredsAndKeepTheCeilings) {
  struct Case {
    int kind, value;
    int coins, keys, boosters, headStarts;
  };
  // Coins round to the nearest hundred, with halves going to the even one: 150 gives 200, but 250
  // also gives 200. The least is 100, so 30 does not round down to nothing. Boosters stop at 7, as
  // 5 + 4 would be 9, and head starts at 10, as 2 + 20 would be 22.
  const Case cases[] = {
      {0, 30, 100, 0, 5, 2},  {0, 149, 100, 0, 5, 2}, {0, 150, 200, 0, 5, 2},
      {0, 250, 200, 0, 5, 2}, {0, 251, 300, 0, 5, 2}, {1, 3, 0, 3, 5, 2},
      {4, 4, 0, 0, 7, 2},     {3, 20, 0, 0, 5, 10},   {7, 50, 0, 0, 5, 2},
      {1, -5, 0, 0, 5, 2},  // a negative reward takes nothing away
  };
  for (const Case& c : cases) {
    // The totals are set anew for each case because a grant adds to what is there.
    Modules::totalCoin = Modules::totalKey = 0;
    Modules::totalScoreBooster = 5;
    Modules::totalHeadStart = 2;
    Modules::BonusMissionsChallenge(c.kind, "", c.value, {});
    EXPECT_EQ(Modules::totalCoin, c.coins) << c.kind << " " << c.value;
    EXPECT_EQ(Modules::totalKey, c.keys) << c.kind << " " << c.value;
    EXPECT_EQ(Modules::totalScoreBooster, c.boosters) << c.kind << " " << c.value;
    EXPECT_EQ(Modules::totalHeadStart, c.headStarts) << c.kind << " " << c.value;
    // Each grant is saved as it lands.
    if (c.kind == 0) {
      EXPECT_EQ(Saved("SaveCoin"), std::to_string(c.coins));
    }
    // The negative case is left out, since the store still holds the keys saved by the earlier
    // case.
    if (c.kind == 1 && c.value > 0) {
      EXPECT_EQ(Saved("SaveKey"), std::to_string(c.keys));
    }
    if (c.kind == 4) {
      EXPECT_EQ(Saved("SaveScoreBooster"), "7");
    }
    if (c.kind == 3) {
      EXPECT_EQ(Saved("SaveHeadStart"), "10");
    }
  }
}

// The reward is fixed when the video is requested. itemBonusViewAds may change while the video is
// open, and reading it at the close would pay the wrong item.
TEST_F(RunFlow, AVideoPaysTheRewardItsRequestAskedFor) {
  HeldVideo* ads = InstallHeldVideo();
  Modules::totalKey = 0;
  Modules::totalSkis = 5;
  Modules::RequestRewardedVideo("Key");
  EXPECT_EQ(Modules::itemBonusViewAds, "Key");
  // Another page asks for boards before the key video closes.
  Modules::itemBonusViewAds = "Skis";
  ads->pending(true, "TestAds");
  EXPECT_EQ(Modules::totalKey, 1);
  EXPECT_EQ(Saved("SaveKey"), "1");
  EXPECT_EQ(Modules::totalSkis, 5);

  Modules::RequestRewardedVideo("Skis");
  // False means the video was not watched to its end, and nothing is paid.
  ads->pending(false, "TestAds");  // closed early
  EXPECT_EQ(Modules::totalSkis, 5);

  // The total already contains the run's coins, so doubling means adding coinPlayer once more: 120
  // + 120 = 240.
  Modules::coinPlayer = 120;
  Modules::totalCoin = 120;
  Modules::RequestRewardedVideo("DoubleCoins");
  ads->pending(true, "TestAds");
  EXPECT_EQ(Modules::totalCoin, 240);
  EXPECT_EQ(Saved("SaveCoin"), "240") << "the doubled coins are saved at once";
}

// The number of boards is random, so the test draws 200 times and expects to meet both 1 and 2.
// The two bounds are ASSERTs because the total then serves as an index into seen.
TEST_F(RunFlow, BoardsFromAVideoAreOneOrTwoAndStopAtTheCeiling) {
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 200; ++i) {
    Modules::totalSkis = 0;
    Modules::RewardKeysSkis("Skis");
    ASSERT_GE(Modules::totalSkis, 1);
    ASSERT_LE(Modules::totalSkis, 2);
    ++seen[Modules::totalSkis];
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  // At the ceiling a reward of either size is cut back to maxHoverboard.
  Modules::totalSkis = Modules::maxHoverboard;
  Modules::RewardKeysSkis("Skis");
  EXPECT_EQ(Modules::totalSkis, Modules::maxHoverboard);
}

// The texts contain a space, an ampersand, a colon and letters outside ASCII, each of which would
// break or alter the query if it went in as it is. The score 1234.6 is rounded to 1235 and written
// without a fraction.
TEST_F(RunFlow, TheShareLinkEncodesEveryValueAndWritesTheScoreInWholeDigits) {
  RunSeams::languageText = [](const std::string& name) -> std::string {
    if (name == "menuInforDetail") return "Run & jump";
    if (name == "menuInforStart") return "Mon score:";
    if (name == "menuInforEnd") return "points \xC3\xA9t\xC3\xA9";
    return "";
  };
  Modules::totalScore = 1234.6f;
  EXPECT_EQ(Modules::ShareText(), "Run & jump. Mon score: 1235 points \xC3\xA9t\xC3\xA9");
  std::string link = Modules::ShareFeedLink();
  // The shop address has a query of its own, so its "?" and "=" must be encoded too, or they would
  // be read as part of the outer link.
  EXPECT_NE(
      link.find("&link=market%3A%2F%2Fdetails%3Fid%3Dcom.packagename.packagename%3Findex%3D0&"),
      std::string::npos)
      << link;
  // Encoding works on the UTF-8 bytes, so one accented letter becomes two escapes, %C3%A9.
  EXPECT_NE(link.find("&name=Mon%20score%3A%201235%20points%20%C3%A9t%C3%A9&"), std::string::npos)
      << link;
  EXPECT_NE(link.find("&description=Run%20%26%20jump.%20Mon%20score"), std::string::npos) << link;
  // Only the separators of the query remain: one "?" and the six "&".
  EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1);
  // The "&" of "Run & jump" would make a seventh if it were left as it is.
  EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 6);
}

// A provider made without arguments shows nothing but still reports the video as completed, so a
// flow that waits for the callback goes on.
TEST(TestAds, WithoutTheCanvasAnAdvertCompletesAtOnceAndShowsNothing) {
  World world;
  TestAdProvider ads;
  ads.ShowInterstitial();
  bool completed = false;
  std::string from;
  ads.ShowRewardedVideo([&](bool done, const std::string& advertiser) {
    completed = done;
    from = advertiser;
  });
  world.Frame(0.1f);
  EXPECT_EQ(GameObject::Find("TestAdPlaceholder"), nullptr);
  EXPECT_TRUE(completed);
  EXPECT_EQ(from, "TestAds");
  // After one advert of each kind both counters are at 1: the interstitial and the completed video
  // are counted apart.
  EXPECT_EQ(ads.shownCount, 1);
  EXPECT_EQ(ads.rewardedCompleted, 1);
  EXPECT_EQ(ads.lastEvent, "rewarded video completed at once, nothing shown");
}

TEST(TestAds, WithTheCanvasARewardedVideoCompletesWhenItsCanvasGoes) {
  World world;
  TestAdProvider ads(true, 0.5f);
  bool completed = false;
  ads.ShowRewardedVideo([&](bool done, const std::string&) { completed = done; });
  world.Frame(0.1f);
  EXPECT_NE(GameObject::Find("TestAdPlaceholder"), nullptr);
  EXPECT_FALSE(completed);
  for (int i = 0; i < 10; ++i) world.Frame(0.1f);
  EXPECT_EQ(GameObject::Find("TestAdPlaceholder"), nullptr);
  EXPECT_TRUE(completed);
}

// Without head starts the lowest free slot is taken, counting 0, 1, 2, 3. With one owned, only the
// odd slots 1, 3, 5 are handed out, because the even ones are the left side where the item buttons
// sit.
TEST_F(RunFlow, TimerPanelsFillTheFirstFreeSlotAndKeepLeftForTheItemButtons) {
  struct Case {
    int headStarts;
    std::vector<int> used;
    int slot;
  };
  const Case cases[] = {
      {0, {}, 0},        {0, {0}, 1},       {0, {0, 1}, 2},
      {0, {0, 1, 2}, 3}, {0, {0, 2, 3}, 1},  // the panel of slot 1 ended: its place is taken again
      {1, {}, 1},        {1, {1}, 3},       {1, {3, 1}, 5},
      {1, {3}, 1},       {1, {0}, 1},  // a left panel from before the head start was owned
  };
  for (const Case& c : cases) {
    Modules::totalHeadStart = c.headStarts;
    // The order of the used slots does not matter: {3, 1} gives 5 just as {1, 3} would. A panel
    // already on the left blocks nothing, so {0} still gives 1.
    EXPECT_EQ(Modules::ItemPanelSlot(c.used), c.slot)
        << c.headStarts << " head starts, " << c.used.size() << " panels";
  }
}

// The hook receives the opposite of the setting: forbidding the hoverbike shows the lock. Of the
// four calls only the second and the fourth change anything, so two reports arrive, true and then
// false.
TEST_F(RunFlow, TheHeadStartLockChangesOnlyWhenTheSettingDoes) {
  std::vector<bool> locks;
  RunSeams::showHeadStartLock = [&](bool locked) { locks.push_back(locked); };
  Modules::SetAllowHoverbike(true);  // already so
  Modules::SetAllowHoverbike(false);
  Modules::SetAllowHoverbike(false);
  Modules::SetAllowHoverbike(true);
  EXPECT_EQ(locks, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Modules::allowUseHoverbike);
}
