// The main page as the player meets it: the menu over the idling runner, a tap that starts the
// run through the start animation, the pause dialog with its countdown and its way home, the
// in-run item buttons, the guide of the first run and the panels that come with play. Checked
// through the snapshot's main page section where the player's view is the point.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/MainPageSnapshot.h"
#include "pages/ButtonItemBuy.h"
#include "pages/PageMainGame.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "state/RunSeams.h"
#include "tests/support/GameFixture.h"

namespace {
// Boots the game before each test and steps it frame by frame, through scripted input or direct
// calls on the page, then compares the snapshot's JSON with the global state. Modules, Time and
// RunSeams are shared between the tests and the game, so a case is often set up by writing to
// them, at a moment that matters: before the run starts, or after a reset. Section takes a new
// snapshot at each call, so a stored copy goes stale once frames pass. Every test waits for the
// menu or the run before its first check.
class MainPage : public GameFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Boot()); }
  PageMainGame& page() { return *PageMainGame::Current(); }
  nlohmann::json Section() {
    nlohmann::json s;
    WriteMainPageSection(s);
    return s;
  }
  // The centre of a built element on the screen, as a finger would find it.
  std::string TapOn(const std::string& button) {
    // Searches the pause dialog's box alone, so buttons elsewhere on the page can't be tapped
    // through this.
    Transform* box = page().mesPauseGame->transform->Find("Box");
    Transform* at = box ? box->Find(button) : nullptr;
    EXPECT_NE(at, nullptr) << button;
    // EXPECT_NE records the failure but goes on, and ASSERT_NE can't be used in a function that
    // returns a value. This return keeps the null from being followed below.
    if (!at) return "tap 0 0";
    OverlayRect r = at->gameObject->GetComponent<RectTransform>()->screenRect();
    // A rect at x 40 that is 100 wide is tapped at x 90.
    return "tap " + std::to_string(r.x + r.width / 2) + " " + std::to_string(r.y + r.height / 2);
  }
  void UntilResumed() {
    // Gives up silently after 300 frames, so callers check the time scale or the dialogs
    // afterwards. When the game isn't paused no frame is run.
    for (int i = 0; i < 5 * 60 && Time::timeScale == 0; ++i) Frame();
  }
};

TEST_F(MainPage, AScriptTapsToPlaySwipesPausesResumesAndGoesBackToTheMenu) {
  ASSERT_NO_FATAL_FAILURE(WaitForTheMenu());
  nlohmann::json s = Section();
  EXPECT_EQ(s["page"], "main");
  EXPECT_TRUE(s["menuShown"]);
  EXPECT_FALSE(s["hudShown"]);
  Seconds(2);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu) << "the menu waits for the player";

  // Set before the tap, so that the run is an ordinary one and not the guide, which waits for each
  // move it shows.
  Modules::gameGuide = "NO";
  Play("tap 240 400");
  Frames(3);
  EXPECT_EQ(Modules::statusGame, StatusGame::start) << "the start animation plays first";
  EXPECT_TRUE(Section()["startAnimation"]);
  EXPECT_FALSE(Section()["menuShown"]);
  // The animation gets at most 600 frames; the assertion after the loop tells a started run from a
  // timeout.
  for (int i = 0; i < 600 && !Running(); ++i) Frame();
  ASSERT_TRUE(Running());
  s = Section();
  EXPECT_TRUE(s["hudShown"]);
  EXPECT_EQ(s["hud"]["textCoinPlay"], "0");
  EXPECT_TRUE(s["hud"]["pauseEnabled"]);
  Frames(30);

  Swipe("left");
  Frames(20);
  // Lanes go from -1 on the left through 0 to 1, so one swipe from the middle gives -1.
  EXPECT_EQ(hero().numberLaneNew, -1);

  Play("key p");
  Frames(2);
  s = Section();
  EXPECT_EQ(s["dialogsOpen"], nlohmann::json::array({"MesPauseGame"}));
  EXPECT_EQ(s["timeScale"], 0);
  // Read while the time scale is 0. A stopped clock adds nothing, so the exact float comparison
  // after 30 frames holds, and a run resumed too early would break it.
  float time = Time::time;
  Play(TapOn("ButtonClose"));
  Frames(30);
  EXPECT_EQ(Time::time, time) << "the countdown runs before the run goes on";
  UntilResumed();
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_EQ(Section()["dialogsOpen"], nlohmann::json::array());

  // Replaces whatever the runner has picked up so far, so the total has to grow by exactly 7.
  Modules::coinPlayer = 7;
  int coins = Modules::totalCoin;
  Play("key p");
  Frames(20);  // the box has opened
  Play(TapOn("ButtonHome"));
  Frames(5);
  s = Section();
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_TRUE(s["menuShown"]);
  EXPECT_FALSE(s["hudShown"]);
  EXPECT_EQ(s["dialogsOpen"], nlohmann::json::array());
  // The pause had set the scale to 0, and leaving by way of home has to restore it just as
  // resuming does.
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_EQ(Modules::totalCoin, coins + 7) << "home settles the run's coins";
}

TEST_F(MainPage, TheBackKeyPausesInPlayAndInARaceThePauseIsDisabled) {
  ASSERT_NO_FATAL_FAILURE(WaitForTheRun());
  Play("key escape");
  Frames(2);
  EXPECT_EQ(Section()["dialogsOpen"].size(), 1u);
  Play("key escape");  // the dialog's own: resume
  Frames(2);
  EXPECT_EQ(Section()["dialogsOpen"].size(), 1u) << "open through the countdown";
  UntilResumed();
  EXPECT_EQ(Section()["dialogsOpen"].size(), 0u);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);

  page().ResetGame();
  Modules::startViewOnline = true;  // the race's start, set after the reset
  page().ClickPlayGame(false);
  for (int i = 0; i < 600 && !Running(); ++i) Frame();
  ASSERT_TRUE(Running());
  EXPECT_FALSE(Section()["hud"]["pauseEnabled"]);
  // Calling the handler directly goes past the disabled button, so the handler itself has to
  // refuse, and so does the key. The time scale is checked too, since a pause without its dialog
  // would still stop the run.
  page().ButtonPauseGameClick();
  Play("key p");
  Frames(2);
  EXPECT_EQ(Section()["dialogsOpen"].size(), 0u);
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(MainPage, OneHeadStartAndTwoBoostersAndTheBoostersDropWhenTheHeadStartIsGone) {
  // Stays -1 unless the seam is called, so a press that never reaches it fails the check below.
  int used = -1;
  RunSeams::useItemBought = [&](TypeItems kind) { used = static_cast<int>(kind); };
  ASSERT_NO_FATAL_FAILURE(WaitForTheMenu());
  Modules::totalHeadStart = 1;
  Modules::totalScoreBooster = 2;
  ASSERT_NO_FATAL_FAILURE(WaitForTheRun());
  nlohmann::json buttons = Section()["hud"]["itemButtons"];
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]["codeItem"], "headStart");
  EXPECT_EQ(buttons[0]["height"], 0);
  EXPECT_EQ(buttons[0]["locked"], true) << "a run starts with the head start locked";
  EXPECT_EQ(buttons[1]["codeItem"], "scoreBooster");
  // The second button is stacked 120 above the first, which sits at 0.
  EXPECT_EQ(buttons[1]["height"], 120);
  EXPECT_EQ(buttons[1]["number"], "2");

  auto* headStart = GameObject::Find("ButtonHeadStart")->GetComponent<ButtonItemBuy>();
  headStart->ClickButton();
  EXPECT_EQ(Modules::totalHeadStart, 1) << "locked: nothing happens";
  // No frame runs between this and the next check: the snapshot shows the unlocked state at once.
  Modules::SetAllowHoverbike(true);
  EXPECT_EQ(Section()["hud"]["itemButtons"][0]["locked"], false);
  headStart->ClickButton();
  EXPECT_EQ(Modules::totalHeadStart, 0);
  // The press spends the head start's own stock but is reported as the hoverbike item.
  EXPECT_EQ(used, static_cast<int>(TypeItems::hoverbike));
  Frames(10);
  buttons = Section()["hud"]["itemButtons"];
  for (const nlohmann::json& b : buttons) {
    // Looked up by code and not by index, because the used-up button may still be listed while it
    // closes.
    if (b["codeItem"] != "scoreBooster") continue;
    EXPECT_GT(b["height"], 0) << "the boosters fall rather than jump";
    EXPECT_LT(b["height"], 120);
  }
  Frames(20);
  buttons = Section()["hud"]["itemButtons"];
  ASSERT_EQ(buttons.size(), 1u) << "the used-up button closed";
  EXPECT_EQ(buttons[0]["codeItem"], "scoreBooster");
  EXPECT_EQ(buttons[0]["height"], 0) << "and the boosters dropped into its place";

  Modules::statusGame = StatusGame::over;  // outside play a press does nothing
  GameObject::Find("ButtonScoreBooster")->GetComponent<ButtonItemBuy>()->ClickButton();
  EXPECT_EQ(Modules::totalScoreBooster, 2);
}

TEST_F(MainPage, TheFirstRunIsTheGuideAndTheScoreToBeatComesSixSecondsIntoPlay) {
  ASSERT_NO_FATAL_FAILURE(WaitForTheRun(true));
  nlohmann::json guide = Section()["guide"];
  EXPECT_TRUE(guide["shown"]);
  EXPECT_EQ(guide["text"], "Swipe left");
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_FALSE(Modules::allowUseHoverbike);
  // These 30 frames and the 10 after the swipe make about 0.7 s. Five seconds more bring the run
  // to roughly 5.7 s, short of the six, and the last 1.5 s carry it past them to about 7.2 s.
  Frames(30);
  Swipe("left");
  Frames(10);
  EXPECT_EQ(Section()["guide"]["text"], "Swipe right");

  EXPECT_FALSE(Section()["hud"]["scoreToBeatShown"]);
  Seconds(5);
  EXPECT_FALSE(Section()["hud"]["scoreToBeatShown"]) << "no rivals: it waits out its polls";
  Seconds(1.5f);
  EXPECT_TRUE(Section()["hud"]["scoreToBeatShown"]);
  // Without rivals, the score to beat is the player's own totalScore.
  EXPECT_EQ(Modules::totalScoreNow, Modules::totalScore);
}

TEST_F(MainPage, MissionAndChallengePanelsShowOnlyWithTheirData) {
  ASSERT_NO_FATAL_FAILURE(WaitForTheRun());
  EXPECT_FALSE(Section()["hud"]["missionsShown"]);
  EXPECT_FALSE(Section()["hud"]["challengeShown"]);
  page().ResetGame();
  // Set between the reset and the next start, so the new run begins with both. The first run,
  // without them, is the comparison.
  Modules::dataMissionsUse = "1|3|100";
  Modules::dataChallengeUse = "ABC";
  ASSERT_NO_FATAL_FAILURE(WaitForTheRun());
  EXPECT_TRUE(Section()["hud"]["missionsShown"]);
  EXPECT_TRUE(Section()["hud"]["challengeShown"]);
  Seconds(2.5f);
  EXPECT_FALSE(Section()["hud"]["challengeShown"]) << "the challenge hides again";
  EXPECT_TRUE(Section()["hud"]["missionsShown"]);
}

TEST_F(MainPage, TwoSecondsAfterStartUpTheMenuCountsTheStockAsGained) {
  ASSERT_NO_FATAL_FAILURE(WaitForTheMenu());
  // Changed once the menu is up but before its two seconds have passed, so the count finds the new
  // stock.
  Modules::totalSkis = 5;
  Modules::totalKey = 10;
  std::vector<std::string> shown;
  for (int i = 0; i < 3 * 60 && shown.size() < 2; ++i) {
    Frame();
    // Emptied each frame, so both effects must be present in the same frame for the loop to end
    // early. It looks for up to 180 frames because the effects come and go.
    shown.clear();
    // Skis come before keys, which fixes the order of the expected texts.
    for (const Ref<GameObject>* parent : {&page().parentSkis, &page().parentKey})
      if (Transform* effect = (*parent)->transform->Find("EffectAddPoint"))
        shown.push_back(effect->gameObject->GetComponent<Label>()->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"+5", "+10"}));
  Seconds(1);
  EXPECT_EQ(Section()["menu"]["textTotalSkis"], "5");
  EXPECT_EQ(Section()["menu"]["textTotalKeys"], "10");
}
}  // namespace
