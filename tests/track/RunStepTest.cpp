// The frame step: movement and retirement, distance score, its label, the next-score marker and
// the roll-back after a crash.

#include "TrackFixture.h"
#include "localisation/AllLanguages.h"

using RunStep = TrackFixture;

TEST(ScoreLabel, IsPaddedToSevenDigits) {
  struct Case {
    float score;
    const char* text;
  };
  // The score is rounded to the nearest whole number before padding, so 122.6 reads as 123. Seven
  // is a minimum width: 12345678 keeps all eight digits.
  const Case cases[] = {{0, "0000000"},
                        {123, "0000123"},
                        {122.6f, "0000123"},
                        {1234567, "1234567"},
                        {12345678, "12345678"}};
  for (const Case& c : cases)
    EXPECT_EQ(TerrainController::ScoreLabelText(c.score), c.text) << c.score;
}

TEST_F(RunStep, OneFrameMovesTheTrackAndScoresTheDistance) {
  BuildPlain();
  auto* label = GameObject::Create("Score")->AddComponent<Label>();
  Modules::textScorePlay = label;
  track->ResetTerrain();
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = 1.2f;
  // The extra factor multiplies the game speed, so 0.5 here halves the step. A value other than 1
  // shows that the factor is really applied.
  Modules::speedAddMoreUse = 0.5f;
  Modules::xPointPlayer = 3;
  std::vector<float> before = ShownZ();
  // The step is 10 * 1.2 * 0.5 * 0.3 = 1.8 units. That is too short to retire a segment, so both
  // lists hold the same segments and can be compared index by index.
  Frames(1, 0.3f);
  float step = 10 * 1.2f * 0.5f * 0.3f;
  std::vector<float> after = ShownZ();
  for (size_t i = 0; i < after.size(); ++i) EXPECT_FLOAT_EQ(after[i], before[i] - step);
  // The distance is multiplied by xPointPlayer: 3 * 1.8 = 5.4, which the label rounds down to 5.
  EXPECT_FLOAT_EQ(Modules::scorePlayer, 3 * step);
  EXPECT_EQ(label->text, "0000005");
}

TEST_F(RunStep, TheSegmentBehindIsRetiredAndTheNextLaid) {
  BuildPlain();
  track->ResetTerrain();
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = 1;
  // The first segment (centre 0, length 10) goes once its centre is 5 + 15 behind the runner.
  Frames(10, 0.19f);
  // At 10 units a second, ten frames of 0.19 s move the track 19 units, one short of the limit.
  // The next 0.11 s brings it to 20.1, so the two checks stand on either side of the limit.
  EXPECT_EQ(ShownPositions(), (std::vector<int>{0, 1, 2, 3}));
  Frames(1, 0.11f);
  EXPECT_EQ(ShownPositions(), (std::vector<int>{1, 2, 3, 4}));
  // A retired segment is switched off and stays in the pool's instance list, which is why it can
  // still be looked up here.
  EXPECT_FALSE(Instances(0)[0]->gameObject->activeSelf());
  // The new segment joins the far end of the last one exactly, so the 0.1 units of overshoot leave
  // no gap.
  EXPECT_FLOAT_EQ(ShownZ()[3], ShownZ()[2] + 10);
}

TEST_F(RunStep, NothingMovesOutsidePlayOrDuringTheBonusFlash) {
  BuildPlain();
  track->ResetTerrain();
  GameObject* flash = GameObject::Create("Flash");
  Modules::panelBGEffectBonus = flash;
  struct Case {
    StatusGame status;
    bool flashOn, downFromBonus, moves;
  };
  // With the flash showing, the track stands still unless runAffterDownBonus is set, so the two
  // flash rows differ only in that flag.
  const Case cases[] = {
      {StatusGame::menu, false, false, false},    {StatusGame::start, false, false, false},
      {StatusGame::play, false, false, true},     {StatusGame::bonusEffect, false, false, true},
      {StatusGame::play, true, false, false},     {StatusGame::play, true, true, true},
      {StatusGame::flyScene, false, false, false}};
  for (const Case& c : cases) {
    Modules::statusGame = c.status;
    flash->SetActive(c.flashOn);
    Modules::runAffterDownBonus = c.downFromBonus;
    // The track keeps the distance it moved in earlier rows, so the starting place is read afresh
    // for each row. A frame of 0.01 s is too short to retire the front segment, which would change
    // what front() refers to.
    float z = ShownZ().front();
    Frames(1, 0.01f);
    EXPECT_EQ(ShownZ().front() != z, c.moves) << static_cast<int>(c.status);
  }
}

TEST_F(RunStep, CrashRollsTheWorldBackThreeUnits) {
  BuildPlain();
  track->ResetTerrain();
  Modules::statusGame = StatusGame::over;
  float start = ShownZ().front();
  // Each frame moves the track 0.25 units forward, against the running direction. Twelve frames
  // give exactly 3.0, which does not end the roll-back yet; the thirteenth gives 3.25 and does.
  Frames(12);
  EXPECT_FALSE(Modules::runGameOverEffect);
  Frames(1);
  EXPECT_TRUE(Modules::runGameOverEffect);
  EXPECT_FLOAT_EQ(ShownZ().front(), start + 13 * 0.25f);
  // Once runGameOverEffect is set, further frames must leave the track where it is.
  Frames(5);
  EXPECT_FLOAT_EQ(ShownZ().front(), start + 13 * 0.25f);
}

// Sets up the next-score panel on a running track with a picture loader that answers at once. The
// tests then place the score and the target by hand and run single frames.
class Marker : public TrackFixture {
 protected:
  GameObject* panel = nullptr;
  Picture* avatar = nullptr;
  Label* name = nullptr;
  Label* distance = nullptr;
  GameObject* effects = nullptr;
  int downloads = 0;
  std::vector<std::string> urls;

  void SetUp() override {
    TrackFixture::SetUp();
    BuildPlain();
    Templates::Register(
        {"TestEffectAvatar", [](GameObject& root) {
           GameObject::Create("Avatar", root.transform)->AddComponent<Picture>();
           GameObject::Create("TextHighScore", root.transform)->AddComponent<Label>();
         }});
    track->effectAvatar = Templates::Find("TestEffectAvatar");
    effects = GameObject::Create("Effects");
    track->containEffectAvatar = effects;
    panel = GameObject::Create("PanelHighScoreNow");
    avatar = GameObject::Create("Avatar", panel->transform)->AddComponent<Picture>();
    name = GameObject::Create("TextHighScore", panel->transform)->AddComponent<Label>();
    distance = GameObject::Create("Distance")->AddComponent<Label>();
    Modules::panelHighScoreNow = panel;
    Modules::textHighScore = distance;
    Modules::iconAvatarNull = Sprite::Whole(
        std::make_shared<Texture>(Image::Filled(64, 64, 200, 200, 200)), "AvatarNull");
    // The request is finished when it is handed out, so no frames are spent waiting for it. The
    // starter captures this fixture to record how many pictures were asked for and which.
    PictureRequests::SetStarter([this](const std::string& url) {
      ++downloads;
      urls.push_back(url);
      auto request = std::make_shared<PictureRequest>();
      request->isDone = true;
      request->picture = Image::Filled(200, 100, 255, 0, 0);
      return request;
    });
    track->ResetTerrain();
    Modules::statusGame = StatusGame::play;
    // The target lies far beyond the score, so the warm-up frames pass nothing and leave no effect
    // behind to upset the counts.
    Modules::totalScoreNow = 1e9f;
    Frames(20);  // past the 0.2 s guard of the first effect
  }
  int EffectCount() const { return effects->transform->childCount(); }
};

TEST_F(Marker, ShowsTheDistanceToTheOwnBestThenCelebratesAndHides) {
  Modules::totalScoreNow = Modules::scorePlayer + 100;
  Frames(1);
  // The score grows during the frame as well, so the expected distance is worked out from the
  // values after it and is not a fixed 100.
  EXPECT_EQ(distance->text,
            std::to_string(Mathf::RoundToInt(Modules::totalScoreNow - Modules::scorePlayer)));
  // A target level with the score counts as passed in the next frame. There are no rivals in the
  // list, so the effect shows the own-best text and the panel has nothing left to show.
  Modules::totalScoreNow = Modules::scorePlayer;
  Frames(1);
  ASSERT_EQ(EffectCount(), 1);
  Transform* effect = effects->transform->GetChild(0);
  EXPECT_EQ(effect->Find("TextHighScore")->gameObject->GetComponent<Label>()->text,
            AllLanguages::Current(AllLanguages::Texts().playHighScore));
  EXPECT_FALSE(panel->activeSelf());
  // 70 frames are about 1.17 s.
  Frames(70);
  EXPECT_EQ(EffectCount(), 0);  // the effect goes after a second
}

TEST_F(Marker, TargetsPassedWithinAFifthOfASecondGiveOneEffectAndOneDownload) {
  // The three lists share one index and run from the highest score down. The last entry is the
  // rival being chased: once passed it is dropped, and the new last entry becomes the target.
  Modules::fbHighScore = {300, 200, 150};
  Modules::fbNameEnemy = {"ann", "bob", "cy"};
  Modules::fbAvatarEnemy = {"u-ann", "u-bob", "u-cy"};
  name->text = "CY";
  Modules::totalScoreNow = 150;
  // The score is beyond every rival at once, yet one frame takes just one target: 150 gives way to
  // 200, although 1000 is past 300 too.
  Modules::scorePlayer = 1000;
  Frames(1);
  EXPECT_EQ(Modules::totalScoreNow, 200);
  EXPECT_EQ(name->text, "BOB");
  EXPECT_EQ(EffectCount(), 1);
  // The downloaded picture, cut to 128 x 128 at most from the lower left.
  ASSERT_TRUE(avatar->sprite);
  EXPECT_EQ(avatar->sprite->region.x, 0);
  EXPECT_EQ(avatar->sprite->region.y, 0);
  // The source is 200 x 100, so only the width is cut; a height of 100 is under the limit and
  // stays whole.
  EXPECT_EQ(avatar->sprite->region.width, 128);
  EXPECT_EQ(avatar->sprite->region.height, 100);
  Frames(2);  // 300 is passed next and then the last target; the panel hides
  EXPECT_EQ(EffectCount(), 1);
  // Passes that come too soon after an effect start no download either, so the picture of "ann" is
  // never asked for.
  EXPECT_EQ(downloads, 1);
  EXPECT_EQ(urls, (std::vector<std::string>{"u-bob"}));
  EXPECT_TRUE(Modules::fbHighScore.empty());
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Marker, RivalsNamesAreShownAsTheyCameMarkupAndAll) {
  // Passing the 150 target drops the last entry, "bob", so the panel goes straight to "ann" at
  // 300. That is why the score must later exceed 300.
  Modules::fbHighScore = {300, 200};
  Modules::fbNameEnemy = {"<color=red>ann</color>", "bob"};
  Modules::fbAvatarEnemy = {"u-ann", "u-bob"};
  name->richText = true;  // as for a table text shown there before
  Modules::totalScoreNow = 150;
  Modules::scorePlayer = 160;
  Frames(1);
  // Rich text is switched off for a rival's name, so tags in it are shown as plain characters, in
  // capitals like the rest of the name.
  EXPECT_FALSE(name->richText);
  EXPECT_EQ(name->shownText(), "<COLOR=RED>ANN</COLOR>");
  Frames(15);                  // effects come at most five times a second
  Modules::scorePlayer = 310;  // past the named rival: the effect shows the name
  Frames(1);
  ASSERT_GE(EffectCount(), 1);
  // The effect from the first pass lasts a second and may still be there, so the newest one is
  // taken as the last child.
  Label* shown = effects->transform->GetChild(EffectCount() - 1)
                     ->Find("TextHighScore")
                     ->gameObject->GetComponent<Label>();
  EXPECT_FALSE(shown->richText);
  EXPECT_EQ(shown->shownText(), "<COLOR=RED>ANN</COLOR>");
}

TEST_F(Marker, AFailedDownloadLeavesThePlaceholder) {
  PictureRequests::SetStarter([](const std::string&) {
    auto request = std::make_shared<PictureRequest>();
    request->error = "refused";
    return request;
  });
  // Passing 150 makes "ann" the shown rival, and a score of 160 stays well short of her 300, so
  // her picture is the one that fails.
  Modules::fbHighScore = {300, 200};
  Modules::fbNameEnemy = {"ann", "bob"};
  Modules::fbAvatarEnemy = {"u-ann", "u-bob"};
  Modules::totalScoreNow = 150;
  Modules::scorePlayer = 160;
  Frames(10);
  EXPECT_EQ(avatar->sprite, Modules::iconAvatarNull);
}
