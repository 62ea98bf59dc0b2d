// The autoplay bot: its choice from what lies ahead, and the bot playing the real game through
// the player's own input, on the track and on the pages.

#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/RunEndPanel.h"
#include "game/Snapshots.h"
#include "pages/PageMainGame.h"
#include "runner/AutoplayBot.h"
#include "runner/HeroController.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"
#include "track/BarrierInformation.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
using Action = AutoplayAction;

struct ChoiceCase {
  const char* what;
  int lane;
  bool airborne;
  std::vector<AutoplayObstacle> ahead;
  std::vector<AutoplayPickup> pickups;
  Action expected;
};

// Reaction 0.2 s, 1.8 s seen ahead; a barrier is seen for a second unless the case says.
Action Choose(const ChoiceCase& c) {
  std::vector<AutoplayObstacle> ahead = c.ahead;
  for (AutoplayObstacle& o : ahead)
    if (o.seenFor == 0) o.seenFor = 1;
  AutoplaySight s;
  s.lane = c.lane;
  s.airborne = c.airborne;
  s.reaction = 0.2f;
  s.lookAhead = 1.8f;
  s.ahead = ahead;
  s.pickups = c.pickups;
  return ChooseAutoplayAction(s);
}

TEST(AutoplayPlan, ChoosesTheMoveForWhatLiesAhead) {
  const AutoplayObstacle hurdleSoon{0, 0.4f, 0.45f, true, false};
  const AutoplayObstacle hurdleFar{0, 1.5f, 1.55f, true, false};
  const AutoplayObstacle signSoon{0, 0.25f, 0.3f, false, true};
  const AutoplayObstacle trainMid{0, 0.8f, 2.0f, false, false};
  const ChoiceCase cases[] = {
      {"open track", 0, false, {}, {}, Action::None},
      {"a hurdle within a jump's lead", 0, false, {hurdleSoon}, {}, Action::Jump},
      {"a hurdle still far", 0, false, {hurdleFar}, {}, Action::None},
      {"a hurdle while already in the air", 0, true, {hurdleSoon}, {}, Action::None},
      {"a hanging sign", 0, false, {signSoon}, {}, Action::Roll},
      {"a hurdle in another lane", 1, false, {hurdleSoon}, {}, Action::None},
      {"a hurdle seen too lately to react to it",
       0,
       false,
       {{0, 0.4f, 0.45f, true, false, false, 0.1f}},
       {},
       Action::None},
      {"a train ahead, both sides open", 0, false, {trainMid}, {}, Action::Right},
      {"a train ahead, the right blocked sooner",
       0,
       false,
       {trainMid, {1, 0.2f, 3.0f, false, false}},
       {},
       Action::Left},
      {"a train ahead on the right lane: back to the middle",
       1,
       false,
       {{1, 0.8f, 2.0f, false, false}},
       {},
       Action::Left},
      {"walled in and close: over the train",
       0,
       false,
       {{0, 0.3f, 2.0f, false, false}, {-1, 0, 3, false, false}, {1, 0, 3, false, false}},
       {},
       Action::Jump},
      {"walled in with a ramp ahead: up it",
       0,
       false,
       {{0, 0.3f, 2.0f, false, false, true}, {-1, 0, 3, false, false}, {1, 0, 3, false, false}},
       {},
       Action::None},
      {"a ramp ahead and a lane open: the open lane",
       0,
       false,
       {{0, 0.8f, 2.0f, false, false, true}, {-1, 0, 3, false, false}},
       {},
       Action::Right},
      {"walled in and close in the air: the board",
       0,
       true,
       {{0, 0.3f, 2.0f, false, false}, {-1, 0, 3, false, false}, {1, 0, 3, false, false}},
       {},
       Action::DoubleTap},
      {"coins in the left lane", 0, false, {}, {{-1, 0.5f}, {-1, 0.7f}}, Action::Left},
      {"coins behind a train in the left lane",
       0,
       false,
       {{-1, 0.6f, 2.0f, false, false}},
       {{-1, 0.5f}, {-1, 0.7f}},
       Action::None},
      {"coins in the own lane stay taken", 0, false, {}, {{0, 0.5f}, {1, 0.7f}}, Action::None},
      // At top speed two hurdles half a second apart: the first jump lands too late for the next.
      {"hurdles too close for a jump each, rounded",
       0,
       false,
       {hurdleSoon, {0, 0.95f, 1.0f, true, false}},
       {},
       Action::Right},
      {"hurdles too close and no other lane open, jumped",
       0,
       false,
       {hurdleSoon,
        {0, 0.95f, 1.0f, true, false},
        {-1, 0, 3, false, false},
        {1, 0, 3, false, false}},
       {},
       Action::Jump},
      {"hurdles far enough apart for a jump each",
       0,
       false,
       {hurdleSoon, hurdleFar},
       {},
       Action::Jump},
      {"a sign ahead while in the air: rolled sooner, for the drop",
       0,
       true,
       {{0, 0.42f, 0.45f, false, true}},
       {},
       Action::Roll},
      {"coins behind a sign too soon to roll under after the lane change",
       0,
       false,
       {{-1, 0.4f, 0.45f, false, true}},
       {{-1, 0.5f}, {-1, 0.7f}},
       Action::None},
      {"coins in another lane while in the air",
       0,
       true,
       {},
       {{-1, 0.5f}, {-1, 0.7f}},
       Action::None},
  };
  for (const ChoiceCase& c : cases) EXPECT_EQ(Choose(c), c.expected) << c.what;
}

// The game booted with the bot of the given skill (none below 0) and its run under way.
class BotGame : public GameFixture {
 protected:
  void Play(float skill) {
    CommandLine options = Headless();
    if (skill >= 0) options.autoplay = skill;
    options.seed = 7;
    ASSERT_NO_FATAL_FAILURE(Boot(options));
    ASSERT_NO_FATAL_FAILURE(WaitForTheRun());
  }

  // The barriers run into from the front or the side (not landed on) over the given seconds:
  // the runner's body box overlapping a barrier's with its feet below the barrier's top.
  int BarriersRunInto(float seconds) {
    std::set<const BarrierInformation*> touching, hit;
    std::vector<BarrierInformation*> records;
    auto* track = Camera::main()->GetComponent<TerrainController>();
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      Frame();
      Vector3 p = at();
      float height = hero().isDown ? 1.0f : 2.0f;
      Bounds body{{p.x, p.y + 0.5f * height, p.z}, {0.4f, 0.5f * height - 0.1f, 0.4f}};
      std::set<const BarrierInformation*> now;
      for (TerrainInformation* segment : track->listShowTerrain) {
        records.clear();
        segment->gameObject->GetComponentsInChildren<BarrierInformation>(records);
        for (BarrierInformation* r : records) {
          auto* c = r->GetComponent<Collider>();
          if (r->typeBarrier == TypeBarrier::neverFall) continue;  // roofs and ramps are ground
          if (!c || c->isTrigger || !c->bounds().Intersects(body)) continue;
          if (p.y >= c->bounds().max().y - 0.3f) continue;  // on its top
          now.insert(r);
          if (!touching.count(r)) hit.insert(r);
        }
      }
      touching = now;
    }
    return static_cast<int>(hit.size());
  }
};

struct SkillCase {
  float skill;  // below 0: no bot
  int most, fewest;
  float speed = 0;  // the game speed from the run's start on; 0: as a run starts
};

class BotSkill : public BotGame, public ::testing::WithParamInterface<SkillCase> {};

// Without a player the runner runs into what the minute brings; a careless bot into a good share
// of it; a skilful one into nothing.
TEST_P(BotSkill, RunsIntoAsManyBarriersAsItsSkillAllows) {
  ASSERT_NO_FATAL_FAILURE(Play(GetParam().skill));
  if (GetParam().speed > 0) Modules::speedGame = GetParam().speed;
  int hits = BarriersRunInto(60);
  EXPECT_LE(hits, GetParam().most);
  EXPECT_GE(hits, GetParam().fewest);
}

INSTANTIATE_TEST_SUITE_P(Skills, BotSkill,
                         ::testing::Values(SkillCase{-1, 1000, 5}, SkillCase{0, 1000, 3},
                                           SkillCase{1, 0, 0},
                                           // half an hour into a run
                                           SkillCase{1, 0, 0, 1.38f}));

// At full skill the bot keeps a run going for minutes at the track's top speed, without a crash
// or a stumble, and takes the coins on its way.
TEST_F(BotGame, RunsMinutesAtTopSpeedTakingCoins) {
  ASSERT_NO_FATAL_FAILURE(Play(1));
  Modules::speedGame = Modules::maxSpeedGame;
  int stumbles = 0, pursuer = Modules::distanceEnemy;
  for (int frame = 0; frame < 120 * 60 && Modules::statusGame == StatusGame::play; ++frame) {
    Frame();
    if (Modules::distanceEnemy < pursuer) ++stumbles;  // a stumble brings the pursuer closer
    pursuer = Modules::distanceEnemy;
  }
  EXPECT_EQ(Modules::statusGame, StatusGame::play) << Modules::causeEndRun;
  EXPECT_EQ(stumbles, 0);
  EXPECT_FLOAT_EQ(Modules::speedGame, Modules::maxSpeedGame);
  EXPECT_GE(Modules::coinPlayer, 400) << "it takes about 560 on this track";
}

// A first launch's run is the guide, which waits for each move it shows: the bot makes them, down
// to the head start's button, and the run goes on scoring.
TEST_F(BotGame, PlaysThroughTheFirstRunsGuide) {
  CommandLine options = Headless();
  options.autoplay = 1;
  options.seed = 7;
  ASSERT_NO_FATAL_FAILURE(Boot(options));
  ASSERT_NO_FATAL_FAILURE(WaitForTheRun(true));
  ASSERT_EQ(Modules::gameGuide, "YES");
  for (int i = 0; i < 60 * 60 && Modules::gameGuide == "YES"; ++i) Frame();
  EXPECT_EQ(Modules::gameGuide, "NO") << "stuck at guide step " << Modules::stepGuide;
  EXPECT_GE(Modules::stepGuide, 6);
  float score = Modules::scorePlayer;
  Seconds(5);
  EXPECT_GT(Modules::scorePlayer, score);
}

TEST_F(BotGame, PressesPlayOnTheEndOfARunThroughThePanelsButton) {
  ASSERT_NO_FATAL_FAILURE(Play(1));
  PageMainGame& page = *PageMainGame::Current();
  RunEndPanel& panel = *GameObject::Find("RunEndPanel")->GetComponent<RunEndPanel>();
  ASSERT_FALSE(page.restartByItself) << "with a bot playing, the next run is its to start";
  hero().transform->SetPosition({0, -60, 0});  // off the world: the run ends for good
  Frame();
  ASSERT_EQ(Modules::statusGame, StatusGame::over);
  for (int i = 0; i < 300 && Modules::statusGame != StatusGame::play; ++i) Frame();
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_FALSE(panel.panel.panelRunEnd->activeSelf());
  nlohmann::json stats;
  WriteStatsSection(stats);
  EXPECT_EQ(stats["autoplay"]["buttonTaps"], 1) << "one tap on the button, seen from outside";
  EXPECT_EQ(stats["autoplay"]["skill"], 1);
}
// A crash offers save-me: the bot pays the keys when it has them and runs on, and otherwise
// declines with a tap beside the offer's box, and the run ends and is counted by its cause.
class BotSaveMe : public BotGame, public ::testing::WithParamInterface<int> {};

TEST_P(BotSaveMe, TakesTheOfferWithTheKeysAndDeclinesItWithout) {
  const int keys = GetParam();
  const bool revived = keys > 0;
  ASSERT_NO_FATAL_FAILURE(Play(1));
  Modules::bonusFirst = 1;  // no first bonus window after the run
  Modules::totalKey = keys;
  hero().ColliderWithBarrier(TypeFalling::front);
  ASSERT_EQ(Modules::statusGame, StatusGame::over);
  for (int i = 0; i < 60 * 5 && Modules::statusGame == StatusGame::over && !Modules::runSettled;
       ++i)
    Frame();
  const AutoplayBot::Counts& counts = AutoplayBot::Find()->counts;
  EXPECT_EQ(counts.revivals, revived ? 1 : 0);
  EXPECT_EQ(counts.declinedRevivals, revived ? 0 : 1);
  EXPECT_EQ(Modules::runSettled, !revived);
  EXPECT_EQ(Modules::totalKey, revived ? keys - 1 : 0);
  nlohmann::json stats;
  WriteStatsSection(stats);
  EXPECT_EQ(stats["runsPlayed"], revived ? 0 : 1);
  EXPECT_EQ(stats["runEndCounts"].value("crashFront", 0), revived ? 0 : 1);
  // Either way the bot plays on: the revived run, or the next one from the end panel.
  for (int i = 0; i < 60 * 5 && Modules::statusGame != StatusGame::play; ++i) Frame();
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

INSTANTIATE_TEST_SUITE_P(Keys, BotSaveMe, ::testing::Values(3, 0));
}  // namespace
