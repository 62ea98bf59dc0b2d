// The run flow in the booted game: a run that leaves the play area ends like a crash and is
// settled once; the end-of-run panel leads into the next run, which starts from a clean state.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/RunEndPanel.h"
#include "game/SavedSnapshot.h"
#include "game/Snapshots.h"
#include "platform/ads/TestAdProvider.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"
#include "track/BarrierController.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
// Ends a booted run by moving the runner far below the track, then checks the settlement, the
// end-of-run panel and the way into the next run. Results are read from Modules, from the run and
// saved snapshot sections and from the panel itself. The tests that go on share one order: leave
// the play area, let 30 frames pass, press a panel button with a scripted tap, and wait for the
// play status before looking at the new run.
class RunEnd : public RunningGame {
 protected:
  RunEndPanel& page() { return *GameObject::Find("RunEndPanel")->GetComponent<RunEndPanel>(); }
  // Asks for the whole hierarchy, so a panel under a hidden parent counts as not shown.
  bool PanelShown() { return page().panel.panelRunEnd->activeInHierarchy(); }
  // The start animation plays out.
  void UntilPlay() {
    // Gives up silently after 600 frames, so callers assert the status themselves.
    for (int i = 0; i < 600 && Modules::statusGame != StatusGame::play; ++i) Frame();
  }
  nlohmann::json RunSection() {
    nlohmann::json s;
    WriteRunSection(s);
    return s;
  }
  void LeaveThePlayArea() {
    // Only the position is changed; the frame that follows lets the game notice it and end the run
    // by its own path.
    hero().transform->SetPosition({0, -60, 0});
    Frame();
  }
  // A press on the panel's button, as the player's finger makes it.
  void Press(const Ref<Button>& button) {
    OverlayRect r = button->GetComponent<RectTransform>()->screenRect();
    Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    Script script;
    std::string error;
    // The tap is stamped with the current unscaled time, so it is due at once: at 12.5 s a centre
    // of (240, 400) gives "12.500000 tap 240.000000 400.000000".
    ASSERT_TRUE(Script::Parse(std::to_string(Time::unscaledTime) + " tap " +
                                  std::to_string(centre.x) + " " + std::to_string(centre.y),
                              script, error))
        << error;
    players.emplace_back(std::move(script), Vector2{480, 800});
    // The tap is played over frames rather than inside this call, and callers check its effect
    // straight after returning.
    Frames(5);
  }
};
}  // namespace

TEST_F(RunEnd, LeavingThePlayAreaEndsLikeACrashAndSettlesCoinsAndBestScoreOnce) {
  int coinsBefore = Modules::totalCoin;
  int runsBefore = Modules::runsPlayed;
  // The cast yields null for another kind of provider, so this test depends on the fixture running
  // with the test provider.
  int advertsBefore = dynamic_cast<TestAdProvider*>(Ads::Provider())->shownCount;
  Modules::coinPlayer = 17;
  // The old best of 100 lies below the run's 250, which makes this ending a new best score.
  Modules::totalScore = 100;
  Modules::scorePlayer = 250;
  LeaveThePlayArea();

  ASSERT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(hero().statusHero, StatusHero::fallA);
  EXPECT_FALSE(CameraController::Main()->allowFollow) << "no view from under the world";
  Seconds(1);
  EXPECT_GT(Camera::main()->transform->position().y, 0) << "the camera stays above the track";
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(page().panel.textCoin->text, "Coins 17");
  EXPECT_EQ(page().panel.textBestScore->text, "Best score 250");

  Modules::HandleGameOver();  // a late second ending changes nothing
  nlohmann::json saved;
  WriteSavedSection(saved);
  // Settling twice would add the 17 coins again and save coinsBefore + 34.
  EXPECT_EQ(saved["keys"]["SaveCoin"]["value"], std::to_string(coinsBefore + 17));
  EXPECT_EQ(saved["keys"]["SaveScore"]["value"], "250");
  nlohmann::json run = RunSection();
  EXPECT_EQ(run["statusGame"], 5);
  EXPECT_EQ(run["settled"], true);
  EXPECT_EQ(run["totalCoin"], coinsBefore + 17);
  EXPECT_EQ(run["coinSettled"], 17);
  EXPECT_EQ(run["totalScore"], 250);
  EXPECT_EQ(run["newBestSettled"], true);
  EXPECT_EQ(run["runEndPage"], "ShowHighScore");
  EXPECT_EQ(run["runsPlayed"], runsBefore + 1);
  EXPECT_EQ(run["listEndCauses"].back(), "leftPlayArea");
  EXPECT_EQ(run["ads"]["canvas"], false);
  EXPECT_EQ(run["ads"]["lastEvent"], "interstitial completed at once, nothing shown");
  // Counted from before the ending, so the repeated HandleGameOver must not have requested a
  // second advert.
  EXPECT_EQ(run["ads"]["interstitials"], advertsBefore + 1) << "the game over's";
}

TEST_F(RunEnd, TheNextRunFromThePanelStartsWithEveryRunFieldPutBack) {
  // Each entry pairs a write that spoils a field with a check that the next run has put it back.
  // Entries with an empty write rely on the ending itself to change the flag.
  struct Field {
    const char* name;
    std::function<void()> dirty;
    std::function<bool()> isFresh;
  };
  // Speed and score are checked against bounds, not exact values, because the new run may already
  // have moved them; the spoiled 1.3 and 80 lie well outside the bounds of 0.8 and 5.
  const std::vector<Field> fields = {
      {"speedGame", [] { Modules::speedGame = 1.3f; }, [] { return Modules::speedGame < 0.8f; }},
      {"scorePlayer", [] { Modules::scorePlayer = 80; }, [] { return Modules::scorePlayer < 5; }},
      {"coinPlayer", [] { Modules::coinPlayer = 9; }, [] { return Modules::coinPlayer == 0; }},
      {"power-ups", [] { Modules::useMagnet = Modules::useXPoint = true; },
       [] { return !Modules::useMagnet && !Modules::useXPoint; }},
      {"xPointPlayer", [] { Modules::xPointPlayer = 3; },
       [] { return Modules::xPointPlayer == 1; }},
      {"pursuer", [] { Modules::distanceEnemy = 0; }, [] { return Modules::distanceEnemy == 1; }},
      {"timeSaveMe", [] { Modules::timeSaveMe = 2; }, [] { return Modules::timeSaveMe == 0; }},
      {"totalMysteryBox", [] { Modules::totalMysteryBox = 1; },
       [] { return Modules::totalMysteryBox == 0; }},
      {"coin streak", [] { Modules::pitchCoin = 0.8f, Modules::oldTime = 3; },
       [] { return Modules::pitchCoin == 0.95f && Modules::oldTime == 0; }},
      {"showScorePlay", [] {}, [] { return !Modules::showScorePlay; }},
      {"settled", [] {}, [] { return !Modules::runSettled; }},
      {"runGameOverEffect", [] {}, [] { return !Modules::runGameOverEffect; }},
  };
  int runsBefore = Modules::runsPlayed;
  // The second round ends a run that was itself started from the panel, so a restart has to work
  // repeatedly.
  for (int run = 1; run <= 2; ++run) {
    for (const Field& f : fields) f.dirty();
    LeaveThePlayArea();
    ASSERT_EQ(Modules::statusGame, StatusGame::over) << run;
    // Proves the flag was really set, otherwise its check after the restart would mean nothing.
    ASSERT_TRUE(Modules::showScorePlay);
    Frames(30);  // the track rolls back
    ASSERT_TRUE(PanelShown());
    // An ASSERT inside Press returns only from Press; this wrapper stops the test as well.
    ASSERT_NO_FATAL_FAILURE(Press(page().panel.buttonPlay));
    EXPECT_FALSE(PanelShown());
    UntilPlay();
    ASSERT_EQ(Modules::statusGame, StatusGame::play) << run;
    for (const Field& f : fields) EXPECT_TRUE(f.isFresh()) << "run " << run << ": " << f.name;
    EXPECT_TRUE(CameraController::Main()->allowFollow);
    Seconds(1);
    // The runner was left at y -60, so a height near 0 shows that the restart put it back and that
    // it stays up while running.
    EXPECT_NEAR(at().y, 0, 0.05f) << "standing on the track again";
  }
  EXPECT_EQ(Modules::runsPlayed, runsBefore + 2);
}

TEST_F(RunEnd, TheMenuButtonWaitsForPlay) {
  LeaveThePlayArea();
  Frames(30);
  ASSERT_NO_FATAL_FAILURE(Press(page().panel.buttonGoHome));
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_FALSE(PanelShown()) << "the menu is up instead";
  // Four seconds without input would expose a menu that starts a run by itself.
  Seconds(4);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu) << "the menu waits for the player";
  Play("tap 240 400");
  UntilPlay();
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(RunEnd, TheShareTextComesFromTheLanguageTables) {
  Modules::indexLanguage = 0;
  Modules::totalScore = 1234;
  EXPECT_EQ(Modules::ShareText(),
            "Zorvane - Multiplayer Runner is a fun, addicting, endless running game. I scored 1234 "
            "points, in Zorvane - Multiplayer Runner, what about you?");
  std::string link = Modules::ShareFeedLink();
  // Spaces must arrive as %20 and the comma as %2C, while the hyphen stays as it is.
  EXPECT_NE(link.find("&name=I%20scored%201234%20points%2C%20in%20Zorvane%20-%20Multiplayer"),
            std::string::npos)
      << link;
  Modules::totalScore = 100;
}

// Wherever the last run ended, the next one resumes there with nothing reaching the runner in
// its first second of running: a train driving toward the runner counts with its own speed.
TEST_F(RunEnd, EveryResumedPlaceStartsWithTheFirstSecondClear) {
  TerrainController& track = *Camera::main()->GetComponent<TerrainController>();
  const int positions = static_cast<int>(track.poolTerrains->listUseTerrain[0].listTerrain.size());
  for (int position = 0; position < positions; ++position)
    for (float z : {-30.0f, -15.0f, 0.0f}) {
      SCOPED_TRACE("position " + std::to_string(position) + " z " + std::to_string(z));
      LeaveThePlayArea();
      Frames(30);
      // Written after the ending and its 30 frames, so these values replace whatever the last run
      // left, and before the press that starts the next run from them.
      Modules::indexTypeTerrain = 0;
      Modules::indexRunTerrain = position;
      Modules::pointRunTerrain = z;
      Modules::listCodeTerrain.clear();
      ASSERT_NO_FATAL_FAILURE(Press(page().panel.buttonPlay));
      UntilPlay();
      ASSERT_EQ(Modules::statusGame, StatusGame::play);
      // The expected code is four past the position and wraps into 1 to positions: with 10
      // segments, position 3 gives 7, position 6 gives 10 and position 7 gives 1.
      EXPECT_EQ(track.runCodeTerrain,
                position + 4 > positions ? position + 4 - positions : position + 4)
          << "resumed where it was put";
      float speed = track.numEditSpeed * Modules::speedGame;
      for (TerrainInformation* segment : track.listShowTerrain)
        for (GameObject* shown : segment->listDisplays) {
          auto* barrier = shown->GetComponent<BarrierController>();
          if (!barrier || !shown->activeInHierarchy()) continue;
          // Position is taken as the barrier's centre, so half its length is removed: a barrier 10
          // long at z 40 begins at 35.
          float nearEnd = shown->transform->position().z - 0.5f * barrier->lengthBarrier;
          // Dividing by the physics step turns movement per step into movement per second. With a
          // step of 0.02, speedGame 1 and speedMove -0.1 the barrier moves at -5, so a track speed
          // of 30 closes at 35.
          float closing = speed - barrier->speedMove * Modules::speedGame / Time::fixedDeltaTime;
          // Distance over closing speed is the time until contact at z 0: 35 / 35 gives 1 s and
          // passes. The bound sits slightly under a second to leave a small tolerance.
          EXPECT_GE(nearEnd / closing, 0.95f)
              << segment->codeTerrain << " " << shown->name << " at " << nearEnd;
        }
    }
}
