// Power-ups taken on the real track: what each does to the runner and the in-run display, how its
// timer panel counts, and how it ends; read through the state snapshot where the game shows it.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/pickups/PickupObjects.h"
#include "engine/app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Picture.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "runner/PanelShowUseItem.h"
#include "runner/PickupDispatch.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
// Gives power-ups to the runner and follows each from pickup to expiry. An item arrives either
// through a direct call on the hero or as a real pickup carried in by the moving track. It then
// sets a flag in Modules, may hang models on the runner's bones, and may open a timer panel whose
// countdown takes the item off again. The tests compare those flags and models with a JSON
// snapshot of the display. The track is stopped in SetUp and moves only in tests that ask for it,
// which keeps barriers from ending the run while timers are measured.
class PowerUps : public RunningGame {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp returns only from that function. The wrapper makes
    // this one stop too, so nothing below runs on a half-built game.
    ASSERT_NO_FATAL_FAILURE(RunningGame::SetUp());
    Modules::totalHeadStart = Modules::totalScoreBooster = 0;  // both columns free
    // The track holds still: these tests time items over seconds, and a barrier arriving would
    // end the run and take the panels with it.
    runSpeed = Modules::speedGame;
    // The speed is saved just before it is zeroed, because MovingOpenRoad puts the saved value
    // back.
    Modules::speedGame = 0;
  }
  // The track moves again at the run's speed, with no barrier on it.
  void MovingOpenRoad() {
    Modules::speedGame = runSpeed;
    OpenRoad();
  }
  // A pickup of the kind laid on the segment ahead in the runner's lane, which the runner runs
  // into as the track brings it; false if it was not taken within two seconds.
  bool TakeOnTheTrack(TypeItems kind) {
    const float ahead = 10;
    TerrainController* track = Camera::main()->GetComponent<TerrainController>();
    Transform* segment = nullptr;
    for (TerrainInformation* seg : track->listShowTerrain)
      if (std::abs(seg->transform->position().z - ahead) <= 0.5f * seg->lengthTerrain)
        segment = seg->transform;
    // No segment on show spans z 10. The caller sees the same false as for a pickup that was
    // missed.
    if (!segment) return false;
    GameObject* pickup = PickupObjects::Build(nullptr, kind, false);
    pickup->transform->SetPosition({at().x, PickupObjects::GroundHeight(kind), ahead});
    // The pickup is placed first and then hung under the segment, so from here the track carries
    // it towards the runner. Nothing else moves it.
    pickup->transform->SetParent(segment, true);
    for (int i = 0; i < 120 && pickup->activeSelf(); ++i) Frame();
    // A taken pickup switches itself off, so an inactive object counts as taken.
    return !pickup->activeSelf();
  }
  // Score counted over half a second at the moment.
  float ScoreOverHalfASecond() {
    float before = Modules::scorePlayer;
    Seconds(0.5f);
    return Modules::scorePlayer - before;
  }
  // Skips the pickup object and the collision and applies the effect at once. With useBuy a score
  // booster raises the multiplier immediately; without it the booster goes into the stock.
  void Take(TypeItems kind, bool useBuy = false) { hero().RunFunctionItem(kind, at().x, useBuy); }
  // Returns a copy of the state at the moment of the call. A test has to call it again after
  // running frames, or it reads old values.
  nlohmann::json PowerUpsSection() { return StateSnapshot::Take(world)["powerUps"]; }
  GameObject* Model(const char* name) {
    return Modules::GetChildGameObject(Modules::mainCharacter.Get(), name);
  }
  int PanelCount() {
    std::vector<PanelShowUseItem*> panels;
    Modules::containMesItems->GetComponentsInChildren(panels);
    return static_cast<int>(panels.size());
  }
  float runSpeed = 0;
  float scoreRate = 0;  // ScoreOverHalfASecond before the item was taken
};

// ---- timed items: taken, worn, counted down and ended ----

class TimedItem;

// Holds pointers to the static flag and duration range of an item, and to the check for its
// effect, so that one test body can serve every timed item. The class is declared ahead because
// the effect is a pointer to one of its members.
struct Timed {
  const char* name;
  TypeItems kind;
  bool* flag;
  Vector2* range;
  std::vector<const char*> models;
  int icon;           // listIconItem index
  TypeAniRun family;  // while worn, from the plain family
  const char* bone;   // where the first model hangs
  // What the item does for the runner while worn, checked on the moving track (the crash a board
  // takes instead of the runner is checked against a real barrier in the collision tests).
  void (TimedItem::*effect)();
};

// The effect checks are public because the table below takes their addresses from outside the
// class.
class TimedItem : public PowerUps, public ::testing::WithParamInterface<Timed> {
 public:
  // Power shoes: a jump climbs to the power height, well above a plain jump's.
  void JumpsHigher() {
    float ground = at().y, top = ground;
    Swipe("up");
    for (int i = 0; i < 90; ++i) {
      Frame();
      top = std::max(top, at().y);
    }
    // The first check rules out a plain jump; the second ties the climb to the power height within
    // 0.3.
    EXPECT_GT(top - ground, hero().jumpNormalHeight + 1);
    EXPECT_NEAR(top - ground, hero().jumpPowerHeight, 0.3f);
    // Waits for the landing, so the rest of the timed test does not start in mid-air. The caller
    // counts these frames from the clock.
    for (int i = 0; i < 120 && (!hero().doneJumpHero || hero().checkFalling); ++i) Frame();
  }
  // The magnet: a coin in the next lane is brought in while the runner keeps its own.
  void PullsACoinFromTheNextLane() {
    int before = Modules::coinPlayer;
    GameObject* coin = PickupObjects::Build(nullptr, TypeItems::coin, false);
    float x = at().x;
    // Lanes are 5 apart. From x 0 or -5 the coin goes one lane to the right, to 5 or 0; from x 5
    // it goes to 0, since x 10 would be off the lanes.
    coin->transform->SetPosition({x > 0 ? 0.0f : x + 5, 1, 6});
    for (int i = 0; i < 180 && Modules::coinPlayer == before; ++i) Frame();
    EXPECT_EQ(Modules::coinPlayer, before + 1);
    EXPECT_EQ(PowerUpsSection()["textCoinPlay"], std::to_string(before + 1));
    EXPECT_FLOAT_EQ(at().x, x) << "the runner stayed in its lane";
  }
  // The hoverboard: the runner rides it, in the board's run clip once the board call is over.
  void RunsOnTheBoard() {
    Seconds(1);
    EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::runSkis);
    EXPECT_TRUE(Model("Skis")->activeInHierarchy());
  }
  // The multiplier: the distance counts twice as fast, and the HUD says so.
  void CountsTheScoreTwice() {
    // The display changes 0.3 s after the item is taken, so the text is read just after that.
    Seconds(0.35f);
    EXPECT_EQ(PowerUpsSection()["textXPointPlay"], "x2");
    // Compared with the rate measured on the same moving track before the item was taken. The band
    // around 2 allows for some drift between the two half seconds.
    float ratio = ScoreOverHalfASecond() / scoreRate;
    EXPECT_GT(ratio, 1.7f);
    EXPECT_LT(ratio, 2.4f);
  }
};

// Each row is one run of the test below. The multiplier has no models, so the model loops do
// nothing for it and its empty bone name is not used.
const Timed kTimed[] = {
    {"sneaker",
     TypeItems::sneaker,
     &Modules::usePower,
     &Modules::timeUsePower,
     {"ShoeLeft", "ShoeRight"},
     1,
     TypeAniRun::runNormal,
     "FootL",
     &TimedItem::JumpsHigher},
    {"magnet",
     TypeItems::magnet,
     &Modules::useMagnet,
     &Modules::timeUseMagnet,
     {"Magnet"},
     2,
     TypeAniRun::runMagnet,
     "HandR",
     &TimedItem::PullsACoinFromTheNextLane},
    {"xpoint",
     TypeItems::xpoint,
     &Modules::useXPoint,
     &Modules::timeUseXPoint,
     {},
     4,
     TypeAniRun::runNormal,
     "",
     &TimedItem::CountsTheScoreTwice},
    {"hoverboard",
     TypeItems::hoverboard,
     &Modules::useSkis,
     &Modules::timeUseSkis,
     {"Skis"},
     0,
     TypeAniRun::runSkis,
     "BoneSkis",
     &TimedItem::RunsOnTheBoard},
};

// The test framework finds this overload by argument type and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Timed& t, std::ostream* os) {
  *os << t.name;
}

// Both ends of the duration range are set to 4, which leaves nothing to chance in the length. The
// plain score rate has to be measured before the item is taken, because the multiplier check
// divides by it.
TEST_P(TimedItem, TakenOnTheMovingTrackWornWithItsPanelThenTakenOffWhenItsTimeIsUp) {
  const Timed& t = GetParam();
  *t.range = {4, 4};
  MovingOpenRoad();
  Seconds(0.5f);
  scoreRate = ScoreOverHalfASecond();
  ASSERT_GT(scoreRate, 0) << "the track moves";
  // Taken before Space is pressed, so that the use of exactly one board can be checked.
  int boards = Modules::totalSkis;
  if (t.kind == TypeItems::hoverboard)
    Play("key space");  // from the stock
  else
    ASSERT_TRUE(TakeOnTheTrack(t.kind));
  Frames(2);
  // Starts at 2 because two frames have already passed with the item on. This counter must cover
  // every frame until the flag drops.
  int frames = 2;
  ASSERT_TRUE(*t.flag);
  for (const char* name : t.models) {
    GameObject* model = Model(name);
    ASSERT_NE(model, nullptr) << name;
    EXPECT_TRUE(model->activeInHierarchy()) << name;
  }
  if (!t.models.empty()) {
    EXPECT_EQ(Model(t.models[0])->transform->parent()->gameObject->name, t.bone);
  }
  EXPECT_EQ(hero().typeAniRun, t.family);

  nlohmann::json s = PowerUpsSection();
  ASSERT_EQ(s["panels"].size(), 1u);
  const nlohmann::json& panel = s["panels"][0];
  EXPECT_EQ(panel["name"], t.name);
  EXPECT_EQ(panel["numberSlot"], 0) << "the first free slot, bottom left";
  EXPECT_EQ(panel["icon"], Modules::listIconItem[static_cast<size_t>(t.icon)]->name);
  EXPECT_EQ(panel["totalTime"], 200) << "4 s of 0.02 s steps";
  ASSERT_EQ(s["active"].size(), 1u);
  EXPECT_EQ(s["active"][0]["name"], t.name);
  EXPECT_EQ(s["active"][0]["source"], t.kind == TypeItems::hoverboard ? "stock" : "track");
  EXPECT_NEAR(s["active"][0]["secondsLeft"].get<float>(), 4, 0.05f);
  if (t.kind == TypeItems::hoverboard) {
    EXPECT_EQ(Modules::totalSkis, boards - 1);
    EXPECT_EQ(panel["number"], std::to_string(boards - 1)) << "the boards left";
  }

  // The effects run for different lengths of time, so their frames are worked out from the clock:
  // 1 s gives 60. The added 0.5 rounds to the nearest frame, so 59.99 is not cut down to 59.
  float start = Time::time;
  (this->*t.effect)();
  frames += static_cast<int>((Time::time - start) * 60 + 0.5f);
  ASSERT_TRUE(*t.flag) << "still worn after its effect was tried";
  s = PowerUpsSection();
  float fill = s["panels"][0]["fill"];
  EXPECT_LT(fill, 1) << "the bar empties with the time";
  EXPECT_GT(fill, 0);
  // The bar and the remaining seconds must agree: a bar at one half means 2 of the 4 seconds are
  // left.
  EXPECT_NEAR(s["active"][0]["secondsLeft"].get<float>(), 4 * fill, 0.05f);
  // Normally ends near frame 258, which is 4.3 s. The limit of 400 only stops the loop if the item
  // is never taken off.
  for (; *t.flag && frames < 400; ++frames) Frame();
  // 4 s of counted steps and the 0.3 s close, within a frame or two.
  EXPECT_NEAR(frames * kFrame, 4.3f, 0.06f);
  // No frame runs after the flag drops, so the panel, models, clip family and multiplier must all
  // be back by that same frame.
  EXPECT_EQ(PanelCount(), 0);
  for (const char* name : t.models) EXPECT_EQ(Model(name), nullptr) << name;
  EXPECT_EQ(hero().typeAniRun, TypeAniRun::runNormal);
  EXPECT_EQ(Modules::xPointPlayer, 1);
  EXPECT_EQ(PowerUpsSection()["textXPointPlay"], "x1");
  EXPECT_EQ(PowerUpsSection()["active"].size(), 0u);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

// The row's name becomes part of the test's name, where the framework accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Items, TimedItem, ::testing::ValuesIn(kTimed),
                         [](const auto& info) { return std::string(info.param.name); });

// The first take lasts 2 s and is renewed after 1.5 s with a range of 4 s. The same panel must
// start over with 200 steps, and the runner must not end up holding two magnets.
TEST_F(PowerUps, ATimedItemTakenAgainRestartsItsOnePanelAndKeepsOneModel) {
  Modules::timeUseMagnet = {2, 2};
  Take(TypeItems::magnet);
  Seconds(1.5f);
  Modules::timeUseMagnet = {4, 4};
  Take(TypeItems::magnet);
  Frames(2);
  nlohmann::json s = PowerUpsSection();
  ASSERT_EQ(s["panels"].size(), 1u);
  EXPECT_EQ(s["panels"][0]["totalTime"], 200);
  EXPECT_LE(s["panels"][0]["runTimeCool"], 2);
  int magnets = 0;
  // Counts the children of the hand by name, since a lookup by name would not reveal a second
  // magnet.
  for (Transform* child : Model("Magnet")->transform->parent()->children())
    magnets += child->gameObject->name == "Magnet";
  EXPECT_EQ(magnets, 1);
  // Now 3.5 s after the first take, well past its 2 s and the close, so only the new duration can
  // keep the magnet on.
  Seconds(2);
  EXPECT_TRUE(Modules::useMagnet) << "the new duration holds";
}

TEST_F(PowerUps, RetakenWhileItsPanelClosesTheItemStays) {
  Modules::timeUsePower = {1, 1};
  Take(TypeItems::sneaker);
  Frames(2);
  // Run until the panel has started to close.
  for (int i = 0; i < 120 && PowerUpsSection()["panels"][0]["fill"] > 0; ++i) Frame();
  // An empty bar on a panel that still exists marks the closing phase, the short window this test
  // needs.
  ASSERT_EQ(PowerUpsSection()["panels"][0]["fill"], 0);
  Take(TypeItems::sneaker);
  // Longer than the 0.3 s close but shorter than the new 1 s, so a close that was not called off
  // would have removed the shoes by now.
  Seconds(0.6f);
  EXPECT_TRUE(Modules::usePower);
  EXPECT_NE(Model("ShoeLeft"), nullptr);
}

// ---- the panels' columns ----

TEST_F(PowerUps, PanelsFillBothColumnsAndTheOneAboveDropsIntoAFreedPlace) {
  // Only the shoes are short-lived. Their end frees slot 0 while the other two panels stay for the
  // whole test.
  Modules::timeUsePower = {1, 1};
  Modules::timeUseMagnet = Modules::timeUseXPoint = {30, 30};
  Take(TypeItems::sneaker);  // slot 0
  Take(TypeItems::magnet);   // slot 1
  Take(TypeItems::xpoint);   // slot 2, above the shoes
  Seconds(0.5f);
  // Looks a panel up by name in a fresh snapshot, because its slot and its place in the list may
  // change. An empty value comes back if there is no such panel.
  auto slotOf = [&](const char* name) {
    nlohmann::json panels = PowerUpsSection()["panels"];
    for (const auto& p : panels)
      if (p["name"] == name) return p;
    return nlohmann::json();
  };
  nlohmann::json x = slotOf("xpoint");
  EXPECT_EQ(x["numberSlot"], 2);
  EXPECT_EQ(slotOf("magnet")["column"], "right");
  float restedHigh = x["y"];
  EXPECT_FLOAT_EQ(restedHigh, x["restY"].get<float>()) << "settled in its row";
  // By now 1.5 s have passed. The shoes ended at about 1.3 s, so the panel above has its new slot
  // but is still on the way down.
  Seconds(1);  // the shoes end
  x = slotOf("xpoint");
  EXPECT_EQ(x["numberSlot"], 0);
  float y = x["y"];
  EXPECT_GT(y, x["restY"].get<float>()) << "it falls rather than jumps";
  float last = y;
  for (int i = 0; i < 30; ++i) {
    Frame();
    float now = slotOf("xpoint")["y"];
    // The height may pause but must not rise on the way, and after half a second it has to be
    // exactly one row lower.
    EXPECT_LE(now, last);
    last = now;
  }
  EXPECT_FLOAT_EQ(last, restedHigh - Modules::kItemPanelRow);
  EXPECT_EQ(slotOf("magnet")["numberSlot"], 1) << "the other column keeps its place";
}

// Even slots are the left column and odd slots the right. An owned head start shows its button on
// the left, so the two panels take 1 and 3 instead of 0 and 1.
TEST_F(PowerUps, OwnedItemButtonsLeaveOnlyTheRightColumn) {
  Modules::totalHeadStart = 1;
  Take(TypeItems::magnet);
  Take(TypeItems::sneaker);
  Frames(2);
  nlohmann::json panels = PowerUpsSection()["panels"];
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0]["numberSlot"], 1);
  EXPECT_EQ(panels[1]["numberSlot"], 3);
}

// ---- durations ----

TEST_F(PowerUps, DurationsGrowWithTheUpgradeLevel) {
  // The level pointer selects which upgrade is raised for a row. The third row leaves its level as
  // it was, so it covers the range without an upgrade set here.
  struct Case {
    TypeItems kind;
    int* level;
    int low, high;  // whole seconds
  };
  const Case cases[] = {{TypeItems::magnet, &Modules::levelUpgradeMagnet, 11, 16},
                        {TypeItems::sneaker, &Modules::levelUpgradePower, 8, 13},
                        {TypeItems::xpoint, &Modules::levelUpgradeXPoint, 5, 10}};
  *cases[0].level = 2;
  *cases[1].level = 1;
  for (const Case& c : cases) {
    // The length is drawn anew with each take, so several draws are checked against the range.
    for (int draw = 0; draw < 12; ++draw) {
      Take(c.kind);
      PanelShowUseItem* panel = PanelShowUseItem::Find(c.kind);
      ASSERT_NE(panel, nullptr);
      Frames(1);  // the panel starts and draws
      int steps = panel->totalTime;
      // A second is 50 steps of 0.02 s, so 11 s must be 550 steps and a remainder would mean a
      // fraction of a second.
      EXPECT_EQ(steps % 50, 0) << "a whole number of seconds";
      EXPECT_GE(steps, c.low * 50) << TypeItemsName(c.kind);
      EXPECT_LE(steps, c.high * 50) << TypeItemsName(c.kind);
    }
  }
}

TEST_F(PowerUps, ABoardsPanelWaitsOutAFlightAndAPause) {
  hero().UseSkis();
  Frames(2);
  PanelShowUseItem* board = PanelShowUseItem::Find(TypeItems::hoverboard);
  ASSERT_NE(board, nullptr);
  int counted = board->runTimeCool;
  // Only the flag is set and no flight takes place, so the pause in counting must come from the
  // flag itself.
  Modules::useRocket = true;
  Seconds(0.5f);
  EXPECT_EQ(board->runTimeCool, counted) << "not during a flight";
  Modules::useRocket = false;
  Modules::statusGame = StatusGame::pause;
  Seconds(0.5f);
  EXPECT_EQ(board->runTimeCool, counted) << "not in pause";
  Modules::statusGame = StatusGame::play;
  Seconds(0.5f);
  // Half a second is about 25 steps. The margin of 20 allows for frames and steps not lining up.
  EXPECT_GT(board->runTimeCool, counted + 20);
}

// ---- counters and stock ----

TEST_F(PowerUps, CountersRiseAndStocksStopAtTheirLimits) {
  // Rows with equal start and after values hold a stock that must not grow; the others go up by
  // one.
  struct Case {
    TypeItems kind;
    int* total;
    int start, after;
  };
  const Case cases[] = {
      {TypeItems::coin, &Modules::coinPlayer, 4, 5},
      {TypeItems::key, &Modules::totalKey, 3, 4},
      {TypeItems::hoverboard, &Modules::totalSkis, 9999, 9999},
      {TypeItems::hoverboard, &Modules::totalSkis, 2, 3},
      {TypeItems::scoreBooster, &Modules::totalScoreBooster, 7, 7},
      {TypeItems::scoreBooster, &Modules::totalScoreBooster, 0, 1},
      {TypeItems::headStart, &Modules::totalHeadStart, 10, 10},
      {TypeItems::mysteryBox, &Modules::totalMysteryBox, 0, 1},
  };
  for (const Case& c : cases) {
    *c.total = c.start;
    Take(c.kind);
    EXPECT_EQ(*c.total, c.after) << TypeItemsName(c.kind) << " from " << c.start;
  }
  // The coin row ran first and no later row touches that counter, so the display must still show
  // its 5.
  EXPECT_EQ(PowerUpsSection()["textCoinPlay"], "5");
  EXPECT_EQ(PanelCount(), 0) << "counters have no timer";
}

TEST_F(PowerUps, TakenPickupsOfEveryKindReachTheirEffect) {
  // Kinds are numbered without gaps from 0, so adding one before endTunner without a handler fails
  // here under its number.
  for (int kind = 0; kind <= static_cast<int>(TypeItems::endTunner); ++kind)
    EXPECT_TRUE(PickupDispatch::HasHandler(static_cast<TypeItems>(kind))) << kind;
  // Goes through the dispatcher instead of the hero's own method, which is how the item comes to
  // be recorded as taken from the track.
  PickupDispatch::RunFunctionItem(hero(), TypeItems::magnet, at().x);
  EXPECT_TRUE(Modules::useMagnet);
  EXPECT_EQ(PowerUpsSection()["active"][0]["source"], "track");
}

TEST_F(PowerUps, KindsWithoutAnEffectHereChangeNothing) {
  // The whole section is compared, so a change in any counter or flag it reports fails the test,
  // not just in the ones expected to matter.
  nlohmann::json before = StateSnapshot::Take(world)["modules"];
  for (int kind : {15, 18, 19, 20, -1, 1000}) Take(static_cast<TypeItems>(kind));
  EXPECT_EQ(StateSnapshot::Take(world)["modules"], before);
}

// ---- the score multiplier ----

TEST_F(PowerUps, MultiplierDoublesOnceAndABoosterAddsOneOnTop) {
  // The multiplier goes 1, 2, 2, 3, 2. The second item adds nothing, the booster adds one, and the
  // end of the item takes back only its own share.
  Modules::timeUseXPoint = {2, 2};
  Take(TypeItems::xpoint);
  EXPECT_EQ(Modules::xPointPlayer, 2);
  GameObject* plus =
      Modules::GetChildGameObject(Modules::containEffectAddPoint.Get(), "TextXPoint");
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->GetComponent<Label>()->text, "+1");
  EXPECT_EQ(PowerUpsSection()["textXPointPlay"], "x1") << "the HUD follows 0.3 s later";
  Seconds(0.35f);
  EXPECT_EQ(PowerUpsSection()["textXPointPlay"], "x2");
  EXPECT_EQ(Modules::GetChildGameObject(Modules::containEffectAddPoint.Get(), "TextXPoint"),
            nullptr)
      << "the plus label is gone";
  Take(TypeItems::xpoint);
  EXPECT_EQ(Modules::xPointPlayer, 2) << "a second one only restarts the panel";
  Take(TypeItems::scoreBooster, true);
  EXPECT_EQ(Modules::xPointPlayer, 3);
  // Longer than the restarted 2 s and the 0.3 s close together, so the item is gone and only the
  // booster's share is left.
  Seconds(2.7f);
  EXPECT_FALSE(Modules::useXPoint);
  EXPECT_EQ(Modules::xPointPlayer, 2);
  EXPECT_EQ(PowerUpsSection()["textXPointPlay"], "x2");
}

// ---- the hoverboard from the stock ----

TEST_F(PowerUps, TheBoardIsRefusedWithoutStockInAFlightOnTheBonusRoadOrWhenWorn) {
  // Every row but the first has boards in stock, so the refusal can come only from the flag or
  // status the row names.
  struct Case {
    const char* why;
    bool* flag;  // set for the case, or none
    int boards;
    StatusGame status;
  };
  const Case cases[] = {{"empty stock", nullptr, 0, StatusGame::play},
                        {"rocket", &Modules::useRocket, 3, StatusGame::play},
                        {"trampoline", &Modules::useJumper, 3, StatusGame::play},
                        {"cable", &Modules::useCable, 3, StatusGame::play},
                        {"bonus road", &Modules::useBonus, 3, StatusGame::play},
                        {"already worn", &Modules::useSkis, 3, StatusGame::play},
                        {"paused", nullptr, 3, StatusGame::pause}};
  for (const Case& c : cases) {
    if (c.flag) *c.flag = true;
    Modules::totalSkis = c.boards;
    Modules::statusGame = c.status;
    hero().UseSkis();
    EXPECT_EQ(Modules::totalSkis, c.boards) << c.why;
    EXPECT_EQ(Model("Skis"), nullptr) << c.why;
    EXPECT_EQ(PanelCount(), 0) << c.why;
    // Flag and status are put back after each row, so that one refusal cannot hide the next.
    if (c.flag) *c.flag = false;
    Modules::statusGame = StatusGame::play;
  }
}

// The two ways to ride a board from the stock: the keyboard's Space and a double tap.
class BoardInput : public PowerUps, public ::testing::WithParamInterface<const char*> {};

TEST_P(BoardInput, RidesABoardWhichHidesInAFlightAndShowsAgainAfter) {
  if (std::string(GetParam()) == "space") {
    Play("key space");
  } else {
    Play("tap 240 300");
    // The taps are 0.1 s and 2 units apart, close enough in time and place to count as one double
    // tap.
    Seconds(0.1f);
    Play("tap 242 300");
  }
  Seconds(1);
  ASSERT_TRUE(Modules::useSkis);
  EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::runSkis) << "the board call ended in its run clip";
  Modules::timeUseRocket = {1, 1};
  Take(TypeItems::jetpack);
  // No frame has run since the rocket was taken, so taking it must hide the board and change the
  // clip family at once.
  EXPECT_FALSE(Model("Skis")->activeSelf()) << "hidden for the flight";
  EXPECT_EQ(hero().typeAniRun, TypeAniRun::runRocket);
  // The end of the rocket is not enough: the runner still has to fall and land before the board
  // returns. The limit is 900 frames, or 15 s.
  for (int i = 0; i < 900 && (Modules::useRocket || !hero().doneJumpHero || hero().checkFalling);
       ++i)
    Frame();
  Seconds(0.5f);
  EXPECT_EQ(hero().typeAniRun, TypeAniRun::runSkis) << "back to the board's family";
  EXPECT_TRUE(Model("Skis")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Inputs, BoardInput, ::testing::Values("space", "doubleTap"),
                         [](const auto& info) { return std::string(info.param); });

// A run that goes over removes the panels, and with them the countdown that would take the items
// off. The flags and models are still there, so the revival has to clear them itself. The long
// multiplier time keeps that item from simply running out first.
TEST_F(PowerUps, ARevivalTakesEveryModelOffAndTheMultipliersShare) {
  Modules::timeUseXPoint = {30, 30};
  Take(TypeItems::sneaker);
  Take(TypeItems::magnet);
  Take(TypeItems::xpoint);
  hero().UseSkis();
  Frames(2);
  Modules::statusGame = StatusGame::over;
  Frames(2);
  EXPECT_EQ(PanelCount(), 0) << "the panels go when the run goes over";
  EXPECT_TRUE(Modules::useMagnet) << "the items stay until the revival";
  // Gives the player enough keys for the revival to go through, as the next check requires.
  Modules::totalKey = 10;
  ASSERT_TRUE(Modules::HandleReborn());
  for (const char* name : {"Skis", "ShoeLeft", "ShoeRight", "Magnet"})
    EXPECT_EQ(Model(name), nullptr) << name;
  // The multiplier was 2 before the revival, so a value of 1 shows that the item's share was taken
  // back.
  EXPECT_EQ(Modules::xPointPlayer, 1);
  EXPECT_EQ(PowerUpsSection()["textXPointPlay"], "x1");
}
}  // namespace
