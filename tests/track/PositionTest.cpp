// Saving where the track stands and resuming on the same segments.

#include "TrackFixture.h"
#include "track/BarrierController.h"

using Position = TrackFixture;

// Runs a track for a while, saves its place and rebuilds it, then compares the shown codes and the
// first z. The order matters: the values are taken before the save, so that both the saved fields
// and the rebuilt track are held against the live run.
TEST_F(Position, ASavedTrackResumesOnTheSameSegments) {
  std::vector<TestSegment> segments = {
      {"A", {"B", "C"}, 100}, {"B", {"A", "C"}, 100}, {"C", {"A", "B"}, 100}};
  std::vector<std::string> codes;
  // Gives A, B, C four times over, twelve positions in all.
  for (int i = 0; i < 12; ++i) codes.push_back(std::string(1, static_cast<char>('A' + i % 3)));
  Build(segments, {codes, codes}, {0, 1}, {});
  track->ResetTerrain();
  Modules::statusGame = StatusGame::play;
  Frames(60 * 9);
  std::vector<std::string> before = ShownCodes();
  float firstZ = ShownZ().front();
  // Four segments are shown and the run index stands past the last, so the first shown is four
  // back. Below zero it wraps round: an index of 2 gives -2, which becomes position 10.
  int expectedPosition = track->runCodeTerrain - 4;
  if (expectedPosition < 0) expectedPosition += 12;

  Modules::statusGame = StatusGame::over;
  TerrainController::UpdateIndexRunTerrain();
  EXPECT_EQ(Modules::indexTypeTerrain, 0);
  EXPECT_EQ(Modules::indexRunTerrain, expectedPosition);
  EXPECT_FLOAT_EQ(Modules::pointRunTerrain, firstZ);
  EXPECT_EQ(Modules::listCodeTerrain,
            before[0] + ";" + before[1] + ";" + before[2] + ";" + before[3]);

  track->ResetTerrain();
  EXPECT_EQ(ShownCodes(), before);
  EXPECT_FLOAT_EQ(ShownZ().front(), firstZ);
  // The saved list of codes must be used up by the rebuild.
  EXPECT_EQ(track->listCodeTerrain, "");
}

TEST_F(Position, FirstSegmentThatCannotStartAMenuFallsBackToAnEarlierOne) {
  Build({{"A"}, {"N", {}, 0, false}},
        {{"A", "A", "N", "N", "N", "N", "A", "A"}, {"A", "A", "A", "A"}}, {0, 1}, {});
  // Position 2 holds an N, a segment marked as unable to start a menu, so the search has to go
  // back to the A at 1.
  Modules::indexRunTerrain = 2;
  track->ResetTerrain();
  TerrainPoint point = track->GetPointRunTerrain();
  EXPECT_EQ(point.y, 1);  // the nearest position before 2 whose segment may start a menu
  EXPECT_EQ(point.z, 0);
  EXPECT_EQ(track->listCodeTerrain, "");
}

TEST_F(Position, APositionThatCannotBeResumedIsNotStored) {
  Build({{"A"}, {"N", {}, 0, false}}, {{"N", "N", "N", "N", "N", "A"}, {"A", "A", "A", "A"}},
        {0, 1}, {});
  track->ResetTerrain();
  // Marker values written after the rebuild, so that just the save could change them. The track
  // starts among N segments with no A before them, and both must survive untouched.
  Modules::indexRunTerrain = 77;
  Modules::listCodeTerrain = "kept";
  TerrainController::UpdateIndexRunTerrain();
  EXPECT_EQ(Modules::indexRunTerrain, 77);
  EXPECT_EQ(Modules::listCodeTerrain, "kept");
}

TEST_F(Position, ASavedPositionOutsideTheContentStartsAtTheBeginning) {
  BuildPlain();
  // There is no such scene, so the whole saved place is dropped: the position 3 stored with it is
  // ignored and the track shows 0 to 3.
  Modules::indexTypeTerrain = 9;
  Modules::indexRunTerrain = 3;
  Modules::listCodeTerrain = "A5";
  track->ResetTerrain();
  EXPECT_EQ(track->indexScenesNow, 0);
  EXPECT_EQ(ShownPositions(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Position, ARunBegunRightAfterTheRebuildStartsWithTheStretchAheadClear) {
  BuildPlain();
  // A hurdle in the middle of every segment of the first scene.
  for (TerrainInformation* segment : Instances(0)) {
    GameObject* barriers = GameObject::Create("Barriers", segment->transform);
    GameObject* hurdle = GameObject::Create("Hurdle", barriers->transform);
    hurdle->AddComponent<BarrierController>()->lengthBarrier = 1;
    segment->containDisplays = barriers;
    // Called once the barriers are attached, so that listDisplays holds the entry that the final
    // check reads.
    segment->GetStart();
  }
  Modules::statusGame = StatusGame::menu;
  track->ResetTerrain();  // the segments at 0, 10, 20 and 30
  // Play begins straight after the rebuild, with no frame spent on the menu, so the barriers must
  // be cleared although the segments were laid for the menu.
  Modules::statusGame = StatusGame::play;
  Frames(10);
  for (TerrainInformation* segment : track->listShowTerrain)
    EXPECT_FALSE(segment->listDisplays[0]->activeSelf())
        << segment->codeTerrain << " at " << segment->transform->position().z;
}
