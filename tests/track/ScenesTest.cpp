// Scene changes, the reversed bonus scene and the speed ramps.

#include "TrackFixture.h"

namespace {
// Normal scenes 0..2 of eight codes, bonus scene 3 of six.
void BuildThemes(TrackFixture& f, std::vector<TestSegment>& segments,
                 std::vector<std::vector<std::string>>& scenes) {
  // Scene number and position make the code: A0 to A7, B0 to B7 and C0 to C7 are the normal
  // scenes, D0 to D5 the bonus scene.
  for (int s = 0; s < 4; ++s) {
    scenes.emplace_back();
    for (int i = 0; i < (s == 3 ? 6 : 8); ++i) {
      std::string code = std::string(1, static_cast<char>('A' + s)) + std::to_string(i);
      segments.push_back({code});
      scenes.back().push_back(code);
    }
  }
}
}  // namespace

class Scenes : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    std::vector<TestSegment> segments;
    std::vector<std::vector<std::string>> scenes;
    BuildThemes(*this, segments, scenes);
    Build(segments, scenes, {0, 1, 2}, {3});
  }
};

TEST_F(Scenes, RandomSceneChangeAlwaysLeavesTheCurrentScene) {
  int seen[3] = {};
  for (int i = 0; i < 60; ++i) {
    // Every draw starts from scene 0, so scenes 1 and 2 are the only valid results. Sixty draws
    // make it very unlikely that one of them is missed by chance.
    track->indexScenesNow = 0;
    track->SetNewScene(-1);
    ASSERT_NE(track->indexScenesNow, 0);
    ++seen[track->indexScenesNow];
    EXPECT_EQ(track->listShowTerrain.size(), 4u);
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}

TEST_F(Scenes, BonusSceneIsLaidBackwardsFromItsLastCode) {
  // A speed other than zero is needed here: SetBonusScene stores it in oldSpeedGame before it
  // stops the track, and the end of the bonus run puts it back.
  Modules::speedGame = 0.9f;
  track->SetBonusScene();
  EXPECT_EQ(track->indexScenesNow, 3);
  EXPECT_EQ(track->runFront, -1);
  EXPECT_EQ(Modules::speedGame, 0);
  EXPECT_EQ(track->oldSpeedGame, 0.9f);
  // Laying starts at the last of the six codes and goes down, each segment 10 units behind the one
  // before. Five are laid, against four in a forward scene.
  EXPECT_EQ(ShownPositions(), (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(ShownZ(), (std::vector<float>{0, -10, -20, -30, -40}));
  EXPECT_TRUE(track->IsInvoking("UpdateSpeedBack"));
}

TEST_F(Scenes, EndOfTheReversedBonusSequenceTurnsTheRunForward) {
  Modules::speedGame = 0.9f;
  track->SetBonusScene();
  Modules::statusGame = StatusGame::play;
  // The limit of 3000 frames, 50 s of play, makes a turn that never comes fail at the check below
  // instead of hanging the test.
  for (int frame = 0; frame < 3000 && track->runFront < 0; ++frame) Frames(1);
  ASSERT_EQ(track->runFront, 1);
  // Shown before the turn: 3 2 1 0; reversed, and the next code laid forward after them.
  EXPECT_EQ(ShownPositions(), (std::vector<int>{0, 1, 2, 3, 4}));
  std::vector<float> z = ShownZ();
  for (size_t i = 1; i < z.size(); ++i) EXPECT_FLOAT_EQ(z[i], z[i - 1] + 10);
  EXPECT_EQ(Modules::speedGame, 0.9f);
  EXPECT_TRUE(Modules::startBonusRoad);
  EXPECT_EQ(TrackSeams::lastBonusRoadMessage, 2);
  // The ramp must have ended, or it would go on adding to the speed just restored.
  EXPECT_FALSE(track->IsInvoking("UpdateSpeedBack"));
  // Positions 0 to 4 are laid, so 5 is the next code to lay.
  EXPECT_EQ(track->runCodeTerrain, 5);
}

TEST_F(Scenes, SceneChangeAfterABonusSceneReturnsToTheSceneLeft) {
  track->indexScenesNow = 2;
  track->SetBonusScene();
  // With -1 a normal scene would give way to a random one. After a bonus scene the remembered
  // scene 2 is taken instead, and the memory is cleared to -1.
  track->SetNewScene(-1);
  EXPECT_EQ(track->indexScenesNow, 2);
  EXPECT_EQ(track->oldIndexScenesNow, -1);
  EXPECT_EQ(track->runFront, 1);
  EXPECT_EQ(track->maxShowTerrainFront, 4);
  EXPECT_EQ(track->listShowTerrain.size(), 4u);
  EXPECT_EQ(ShownZ().front(), 0);
}

TEST_F(Scenes, GameOverInsideABonusSceneSavesZeros) {
  track->indexScenesNow = 1;
  track->SetBonusScene();
  // All the saved values start out different from zero or empty, so the checks prove that they
  // were overwritten.
  Modules::indexTypeTerrain = 2;
  Modules::indexRunTerrain = 5;
  Modules::pointRunTerrain = 3;
  Modules::pointHeroTerrain = 1;
  Modules::listCodeTerrain = "A1;A2";
  TerrainController::UpdateIndexRunTerrain();
  EXPECT_EQ(Modules::indexTypeTerrain, 0);
  EXPECT_EQ(Modules::indexRunTerrain, 0);
  EXPECT_EQ(Modules::pointRunTerrain, 0);
  EXPECT_EQ(Modules::pointHeroTerrain, 0);
  EXPECT_EQ(Modules::listCodeTerrain, "");
}

TEST_F(Scenes, SpeedRampClampsOnTheTickAfterPassingTheCapAndEnds) {
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = 1.4995f;
  // Pending calls are dropped first, so IsInvoking below tells only whether this one call
  // scheduled another. The first call adds 0.001 and may overshoot 1.5; the next one clamps and
  // schedules nothing.
  track->CancelInvoke();
  track->UpdateSpeedMap();
  EXPECT_NEAR(Modules::speedGame, 1.5005f, 1e-6f);
  EXPECT_TRUE(track->IsInvoking("UpdateSpeedMap"));
  track->CancelInvoke();
  track->UpdateSpeedMap();
  EXPECT_EQ(Modules::speedGame, 1.5f);
  EXPECT_FALSE(track->IsInvoking("UpdateSpeedMap"));
}

TEST_F(Scenes, SpeedRampWaitsWhileNotPlaying) {
  track->ResetTerrain();
  Modules::statusGame = StatusGame::menu;
  Frames(60 * 7);
  EXPECT_EQ(Modules::speedGame, 0.78f);
  EXPECT_TRUE(track->IsInvoking("UpdateSpeedMap"));
  Modules::statusGame = StatusGame::play;
  // Three seconds of play hold exactly one tick of the ramp, from 0.78 to 0.781. The seven seconds
  // in the menu kept it scheduled but added nothing.
  Frames(60 * 3);
  EXPECT_NEAR(Modules::speedGame, 0.781f, 1e-6f);
}

TEST_F(Scenes, BonusRampAddsUntilTen) {
  track->SetBonusScene();
  int calls = 0;
  while (track->IsInvoking("UpdateSpeedBack") && calls < 100) {
    // The scheduled call is replaced by a direct one, so the ramp is counted in calls and needs no
    // frames.
    track->CancelInvoke("UpdateSpeedBack");
    track->UpdateSpeedBack();
    ++calls;
  }
  // 0.75 per call from 0: the 14th call reaches 10.5 and stops.
  EXPECT_EQ(calls, 14);
  // Unlike UpdateSpeedMap, this ramp does not clamp: 13 calls give 9.75, still under ten, so
  // another full 0.75 is added.
  EXPECT_FLOAT_EQ(Modules::speedGame, 10.5f);
}
