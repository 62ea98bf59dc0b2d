// Laying segments: restore list, replacement search, tutorial cycle, end of the sequence.

#include "TrackFixture.h"

using Laying = TrackFixture;

TEST_F(Laying, RestoreListIsConsumedOneCodePerSegment) {
  Build({{"A", {"B", "C"}, 0}, {"B"}, {"C"}},
        {{"A", "A", "A", "A", "B", "C", "B", "C"}, {"B", "C", "B", "C"}}, {0, 1}, {});
  Modules::listCodeTerrain = "B;C;X";
  track->ResetTerrain();
  // B and C come from the free instances beyond the four being laid; X is no alternative of A
  // and is dropped; the fourth segment is chosen normally.
  EXPECT_EQ(ShownPositions(), (std::vector<int>{4, 5, 2, 3}));
  EXPECT_EQ(ShownCodes(), (std::vector<std::string>{"B", "C", "A", "A"}));
  EXPECT_EQ(track->listCodeTerrain, "");
  EXPECT_EQ(track->runCodeTerrain, 4);
}

TEST_F(Laying, ReplacementSearchSkipsThePositionsAboutToBeLaidAndActiveInstances) {
  Build({{"S", {"R"}, 0}, {"R"}}, {{"S", "R", "R", "R", "S", "R", "R", "R"}, {"S", "R", "R", "R"}},
        {0, 1}, {});
  struct Case {
    int scene, position;
    int activeBefore;  // an instance shown already, or -1
    int laid;
  };
  const Case cases[] = {
      {0, 0, -1, 5},  // 1..3 are about to be laid: the first free R lies beyond them
      {0, 4, -1, 1},  // positions before the scheduled one are searched first
      {0, 4, 1, 2},   // a shown instance is not free
      {1, 0, -1, 0},  // a scene of four codes has no second range: the scheduled S stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + " position " + std::to_string(c.position));
    for (TerrainInformation* seg : Instances(c.scene)) seg->gameObject->SetActive(false);
    track->listShowTerrain.clear();
    if (c.activeBefore >= 0) Instances(c.scene)[c.activeBefore]->gameObject->SetActive(true);
    track->indexScenesNow = c.scene;
    track->runCodeTerrain = c.position;
    track->listCodeTerrain = "R";
    track->AddNewTerrain(true);
    EXPECT_EQ(ShownPositions(), (std::vector<int>{c.laid}));
    EXPECT_EQ(track->runCodeTerrain, c.position + 1);
  }
}

TEST_F(Laying, TutorialCyclesThroughTheFirstFourCodesWithoutScore) {
  BuildPlain();
  Modules::gameGuide = "YES";
  auto* label = GameObject::Create("Score")->AddComponent<Label>();
  label->text = "untouched";
  Modules::textScorePlay = label;
  track->numEditSpeed = 600;
  track->ResetTerrain();
  std::vector<int> laid = ShownPositions();
  Modules::statusGame = StatusGame::play;
  for (int frame = 0; frame < 400 && laid.size() < 10; ++frame) {
    TerrainInformation* last = track->listShowTerrain.back();
    Frames(1);
    if (track->listShowTerrain.back() != last) laid.push_back(ShownPositions().back());
  }
  EXPECT_EQ(laid, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
  EXPECT_EQ(Modules::scorePlayer, 0);
  EXPECT_EQ(label->text, "untouched");
}

TEST_F(Laying, EndOfTheSequenceWrapsExceptOnTheBonusRoad) {
  BuildPlain();
  track->runCodeTerrain = 8;
  track->AddNewTerrain(true);
  EXPECT_EQ(ShownPositions(), (std::vector<int>{0}));
  EXPECT_EQ(track->runCodeTerrain, 1);

  Modules::useBonus = true;
  track->runCodeTerrain = 8;
  track->AddNewTerrain(true);
  EXPECT_EQ(track->listShowTerrain.size(), 1u);
  EXPECT_EQ(track->runCodeTerrain, 8);
}

TEST_F(Laying, SegmentsTouchEndToEnd) {
  Build({{"S", {}, 0, true, 10}, {"L", {}, 0, true, 30}},
        {{"S", "L", "S", "L"}, {"L", "S", "L", "S"}}, {0, 1}, {});
  Modules::pointRunTerrain = 2;
  track->ResetTerrain();
  EXPECT_EQ(ShownZ(), (std::vector<float>{2, 22, 42, 62}));
}
