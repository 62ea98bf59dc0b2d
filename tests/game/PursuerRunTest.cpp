// The pursuer in the booted game, over the real track and content, read through the snapshot's
// pursuer section: close behind at the start of a run, out of sight once the distance rises,
// replaying the runner's lane changes, waiting by its car on the menu, and its end-of-run clip.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/Snapshots.h"
#include "pages/PageMainGame.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"
#include "track/EnemyController.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
class PursuerRun : public RunningGame {
 protected:
  // Runs go on as long as a test needs: no barrier stands in the way.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunningGame::SetUp());
    OpenRoad();
  }
  PageMainGame& page() { return *PageMainGame::Current(); }
  nlohmann::json Pursuer() {
    nlohmann::json s;
    WritePursuerSection(s);
    return s;
  }
  float PursuerX() { return Pursuer()["position"][0].get<float>(); }
};

// The runner's own stumbles, against the edge wall of the left lane on an open road.
class PursuerStumbles : public PursuerRun {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PursuerRun::SetUp());
    Swipe("left");
    Seconds(8);  // on the left lane, the pursuer dropped back out of sight
    ASSERT_EQ(hero().numberLaneOld, -1);
    ASSERT_EQ(Pursuer()["place"], "far");
  }
  // An outward swipe: a side hit on the wall, and the runner bounces back to its lane.
  void StumbleOnTheWall() {
    Swipe("left");
    Seconds(1);
  }
};

TEST_F(PursuerStumbles, OneStumbleBringsThePursuerIntoViewAndItFallsBackFiveSecondsLater) {
  StumbleOnTheWall();
  nlohmann::json p = Pursuer();
  ASSERT_EQ(p["distanceEnemy"], 1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(p["shown"], true);
  Seconds(2);
  p = Pursuer();
  EXPECT_EQ(p["place"], "near");
  EXPECT_NEAR(p["position"][0].get<float>(), -5, 0.05f) << "behind the runner, in its lane";
  Seconds(1.5f);  // 4.5 s after the stumble
  EXPECT_EQ(Pursuer()["place"], "near");
  Seconds(1);
  p = Pursuer();
  EXPECT_EQ(p["distanceEnemy"], 2);
  EXPECT_EQ(p["place"], "toFar");
  Seconds(3);
  p = Pursuer();
  EXPECT_EQ(p["place"], "far");
  EXPECT_EQ(p["shown"], false);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(PursuerStumbles, TwoStumblesWithinFiveSecondsAreACatch) {
  StumbleOnTheWall();
  ASSERT_EQ(Modules::distanceEnemy, 1);
  Seconds(2);
  StumbleOnTheWall();
  ASSERT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(Modules::causeEndRun, "policeCatch");
  nlohmann::json p = Pursuer();
  EXPECT_EQ(p["distanceEnemy"], 0);
  EXPECT_EQ(p["place"], "near") << "on the runner at once";
  EXPECT_EQ(p["shown"], true);
  EXPECT_EQ(p["clip"], "PoliceAttack");
  EXPECT_EQ(p["overGame"], true);
  EXPECT_NEAR(p["position"][0].get<float>(), -5, 0.05f);
}
}  // namespace

TEST_F(PursuerRun, ARunStartsWithThePursuerCloseBehindAndItDropsBackOutOfSight) {
  nlohmann::json p = Pursuer();
  ASSERT_EQ(p["present"], true);
  EXPECT_EQ(p["distanceEnemy"], 1);
  EXPECT_EQ(p["place"], "near");
  EXPECT_EQ(p["shown"], true);
  EXPECT_EQ(p["clip"], "PoliceRun");
  EXPECT_EQ(p["shadowShown"], true);
  EXPECT_NEAR(p["position"][0].get<float>(), at().x, 0.05f);
  EXPECT_EQ(p["position"][2], p["pointZNear"]);
  EXPECT_LT(p["pointZNear"].get<float>(), at().z - 2) << "just behind the runner";
  EXPECT_GT(p["pointZNear"].get<float>(), at().z - 6);
  EXPECT_EQ(p["policeCarShown"], true) << "left behind on the track";

  Seconds(4);
  EXPECT_EQ(Pursuer()["place"], "near") << "the distance rises five seconds into the run";
  Seconds(1.5f);
  p = Pursuer();
  EXPECT_EQ(p["distanceEnemy"], 2);
  EXPECT_EQ(p["place"], "toFar");
  EXPECT_EQ(p["shown"], true) << "seen dropping back";
  EXPECT_EQ(p["policeCarShown"], false) << "put away five seconds into the run";
  Seconds(3);
  p = Pursuer();
  EXPECT_EQ(p["place"], "far");
  EXPECT_EQ(p["shown"], false);
  EXPECT_EQ(p["shadowShown"], false) << "no shadow without its figure";

  // Whoever lowers the distance again, it comes back into view and closes in.
  Modules::distanceEnemy = 1;
  Frame();
  EXPECT_EQ(Pursuer()["place"], "toNear");
  EXPECT_EQ(Pursuer()["shown"], true);
  Seconds(3);
  EXPECT_EQ(Pursuer()["place"], "near");
}

TEST_F(PursuerRun, ALaneChangeIsReplayedAFifthOfASecondLater) {
  Swipe("left");
  int runnerPassed = -1, pursuerPassed = -1;
  for (int frame = 0; frame < 120 && pursuerPassed < 0; ++frame) {
    Frame();
    if (runnerPassed < 0 && at().x < -2.5f) runnerPassed = frame;
    if (PursuerX() < -2.5f) pursuerPassed = frame;
  }
  ASSERT_GE(runnerPassed, 0);
  ASSERT_GE(pursuerPassed, 0);
  // Ten physics steps (0.2 s, 12 frames) behind, and a little more for its smoothing.
  EXPECT_GE(pursuerPassed - runnerPassed, 11);
  EXPECT_LE(pursuerPassed - runnerPassed, 16);
  Seconds(1);
  EXPECT_NEAR(PursuerX(), -5, 0.05f);
}

TEST_F(PursuerRun, TheMenuShowsItWaitingByTheParkedCarAndTheRunLeavesTheCarBehind) {
  page().ButtonGoHomeClick();
  Frames(2);
  ASSERT_EQ(Modules::statusGame, StatusGame::menu);
  nlohmann::json p = Pursuer();
  EXPECT_EQ(p["clip"], "PoliceIdleStart");
  EXPECT_EQ(p["shown"], true);
  Vector3 spot = page().pointStartEnemyLeft;
  EXPECT_NEAR(p["position"][0].get<float>(), spot.x, 0.01f);
  EXPECT_NEAR(p["position"][2].get<float>(), spot.z, 0.01f);
  Seconds(2);
  EXPECT_NEAR(PursuerX(), spot.x, 0.01f) << "nothing follows on the menu";
  EXPECT_EQ(Pursuer()["policeCarShown"], true);
  GameObject* car = page().carPolice.Get();
  ASSERT_NE(car, nullptr);
  TerrainController* track = TerrainController::Main();
  EXPECT_EQ(car->transform->parent(), track->listShowTerrain.front()->transform)
      << "parked on the segment under the runner";
  float carZ = car->transform->position().z;

  page().ButtonPlayClick();
  for (int i = 0; i < 600 && !Running(); ++i) Frame();
  ASSERT_TRUE(Running()) << "after the start animation";
  p = Pursuer();
  EXPECT_EQ(p["clip"], "PoliceRun");
  EXPECT_EQ(p["place"], "near");
  Seconds(2);
  EXPECT_LT(car->transform->position().z, carZ - 5) << "the track carries the car away";
  Seconds(3.1f);
  EXPECT_EQ(Pursuer()["policeCarShown"], false);
}

TEST_F(PursuerRun, ACrashEndsWithTheStunClipAndARevivalPutsItFarOutOfSight) {
  Modules::statusGame = StatusGame::over;
  hero().statusHero = StatusHero::fallB;
  Frames(2);
  nlohmann::json p = Pursuer();
  EXPECT_EQ(p["clip"], "PoliceStun");
  EXPECT_EQ(p["overGame"], true);

  Modules::totalKey = 10;
  ASSERT_TRUE(Modules::HandleReborn());
  Frames(2);
  p = Pursuer();
  EXPECT_EQ(p["distanceEnemy"], 2);
  EXPECT_EQ(p["place"], "far");
  EXPECT_EQ(p["shown"], false);
  EXPECT_EQ(p["overGame"], false);
  EXPECT_EQ(p["clip"], "PoliceRun");
}
