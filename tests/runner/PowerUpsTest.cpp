// Power-ups taken on the real track: what each does to the runner and the in-run display, how its
// timer panel counts, and how it ends; read through the state snapshot where the game shows it.

#include <string>
#include <vector>

#include "engine/app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Picture.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "runner/PanelShowUseItem.h"
#include "runner/PickupDispatch.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"

namespace {
class PowerUps : public RunningGame {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunningGame::SetUp());
    Modules::totalHeadStart = Modules::totalScoreBooster = 0;  // both columns free
    // The track holds still: these tests time items over seconds, and a barrier arriving would
    // end the run and take the panels with it.
    Modules::speedGame = 0;
  }
  void Take(TypeItems kind, bool useBuy = false) { hero().RunFunctionItem(kind, at().x, useBuy); }
  nlohmann::json PowerUpsSection() { return StateSnapshot::Take(world)["powerUps"]; }
  GameObject* Model(const char* name) {
    return Modules::GetChildGameObject(Modules::mainCharacter.Get(), name);
  }
  int PanelCount() {
    std::vector<PanelShowUseItem*> panels;
    Modules::containMesItems->GetComponentsInChildren(panels);
    return static_cast<int>(panels.size());
  }
};

// ---- timed items: taken, worn, counted down and ended ----

struct Timed {
  const char* name;
  TypeItems kind;
  bool* flag;
  Vector2* range;
  std::vector<const char*> models;
  int icon;           // listIconItem index
  TypeAniRun family;  // while worn, from the plain family
  const char* bone;   // where the first model hangs
};

const Timed kTimed[] = {
    {"sneaker",
     TypeItems::sneaker,
     &Modules::usePower,
     &Modules::timeUsePower,
     {"ShoeLeft", "ShoeRight"},
     1,
     TypeAniRun::runNormal,
     "FootL"},
    {"magnet",
     TypeItems::magnet,
     &Modules::useMagnet,
     &Modules::timeUseMagnet,
     {"Magnet"},
     2,
     TypeAniRun::runMagnet,
     "HandR"},
    {"xpoint",
     TypeItems::xpoint,
     &Modules::useXPoint,
     &Modules::timeUseXPoint,
     {},
     4,
     TypeAniRun::runNormal,
     ""},
    {"hoverboard",
     TypeItems::hoverboard,
     &Modules::useSkis,
     &Modules::timeUseSkis,
     {"Skis"},
     0,
     TypeAniRun::runSkis,
     "BoneSkis"},
};

void PrintTo(const Timed& t, std::ostream* os) {
  *os << t.name;
}

class TimedItem : public PowerUps, public ::testing::WithParamInterface<Timed> {};

TEST_P(TimedItem, WornWithItsPanelUntilTheTimeRunsOutThenTakenOff) {
  const Timed& t = GetParam();
  *t.range = {2, 2};
  int boards = Modules::totalSkis;
  if (t.kind == TypeItems::hoverboard)
    hero().UseSkis();  // from the stock, the double tap's operation
  else
    Take(t.kind);
  Frames(2);
  ASSERT_TRUE(*t.flag);
  for (const char* name : t.models) {
    GameObject* model = Model(name);
    ASSERT_NE(model, nullptr) << name;
    EXPECT_TRUE(model->activeInHierarchy()) << name;
  }
  if (!t.models.empty())
    EXPECT_EQ(Model(t.models[0])->transform->parent()->gameObject->name, t.bone);
  EXPECT_EQ(hero().typeAniRun, t.family);

  nlohmann::json s = PowerUpsSection();
  ASSERT_EQ(s["panels"].size(), 1u);
  const nlohmann::json& panel = s["panels"][0];
  EXPECT_EQ(panel["name"], t.name);
  EXPECT_EQ(panel["numberSlot"], 0) << "the first free slot, bottom left";
  EXPECT_EQ(panel["icon"], Modules::listIconItem[static_cast<size_t>(t.icon)]->name);
  EXPECT_EQ(panel["totalTime"], 100) << "2 s of 0.02 s steps";
  ASSERT_EQ(s["active"].size(), 1u);
  EXPECT_EQ(s["active"][0]["name"], t.name);
  EXPECT_EQ(s["active"][0]["source"], t.kind == TypeItems::hoverboard ? "stock" : "track");
  if (t.kind == TypeItems::hoverboard) {
    EXPECT_EQ(Modules::totalSkis, boards - 1);
    EXPECT_EQ(panel["number"], std::to_string(boards - 1)) << "the boards left";
  }
  if (t.kind == TypeItems::xpoint) {
    Seconds(0.35f);
    EXPECT_EQ(PowerUpsSection()["textXPointPlay"], "x2");
  }

  Seconds(1.0f);
  float fill = PowerUpsSection()["panels"][0]["fill"];
  EXPECT_GT(fill, 0.2f);
  EXPECT_LT(fill, 0.7f) << "the bar empties with the time";
  Seconds(1.5f);  // past the 2 s and the 0.3 s close
  EXPECT_FALSE(*t.flag);
  EXPECT_EQ(PanelCount(), 0);
  for (const char* name : t.models) EXPECT_EQ(Model(name), nullptr) << name;
  EXPECT_EQ(hero().typeAniRun, TypeAniRun::runNormal);
  EXPECT_EQ(Modules::xPointPlayer, 1);
  EXPECT_EQ(PowerUpsSection()["active"].size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Items, TimedItem, ::testing::ValuesIn(kTimed),
                         [](const auto& info) { return std::string(info.param.name); });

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
  for (Transform* child : Model("Magnet")->transform->parent()->children())
    magnets += child->gameObject->name == "Magnet";
  EXPECT_EQ(magnets, 1);
  Seconds(2);
  EXPECT_TRUE(Modules::useMagnet) << "the new duration holds";
}

TEST_F(PowerUps, RetakenWhileItsPanelClosesTheItemStays) {
  Modules::timeUsePower = {1, 1};
  Take(TypeItems::sneaker);
  Frames(2);
  // Run until the panel has started to close.
  for (int i = 0; i < 120 && PowerUpsSection()["panels"][0]["fill"] > 0; ++i) Frame();
  ASSERT_EQ(PowerUpsSection()["panels"][0]["fill"], 0);
  Take(TypeItems::sneaker);
  Seconds(0.6f);
  EXPECT_TRUE(Modules::usePower);
  EXPECT_NE(Model("ShoeLeft"), nullptr);
}

// ---- the panels' columns ----

TEST_F(PowerUps, PanelsFillBothColumnsAndTheOneAboveDropsIntoAFreedPlace) {
  Modules::timeUsePower = {1, 1};
  Modules::timeUseMagnet = Modules::timeUseXPoint = {30, 30};
  Take(TypeItems::sneaker);  // slot 0
  Take(TypeItems::magnet);   // slot 1
  Take(TypeItems::xpoint);   // slot 2, above the shoes
  Seconds(0.5f);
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
  Seconds(1);  // the shoes end
  x = slotOf("xpoint");
  EXPECT_EQ(x["numberSlot"], 0);
  float y = x["y"];
  EXPECT_GT(y, x["restY"].get<float>()) << "it falls rather than jumps";
  float last = y;
  for (int i = 0; i < 30; ++i) {
    Frame();
    float now = slotOf("xpoint")["y"];
    EXPECT_LE(now, last);
    last = now;
  }
  EXPECT_FLOAT_EQ(last, restedHigh - Modules::kItemPanelRow);
  EXPECT_EQ(slotOf("magnet")["numberSlot"], 1) << "the other column keeps its place";
}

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
    for (int draw = 0; draw < 12; ++draw) {
      Take(c.kind);
      PanelShowUseItem* panel = PanelShowUseItem::Find(c.kind);
      ASSERT_NE(panel, nullptr);
      Frames(1);  // the panel starts and draws
      int steps = panel->totalTime;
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
  Modules::useRocket = true;
  Seconds(0.5f);
  EXPECT_EQ(board->runTimeCool, counted) << "not during a flight";
  Modules::useRocket = false;
  Modules::statusGame = StatusGame::pause;
  Seconds(0.5f);
  EXPECT_EQ(board->runTimeCool, counted) << "not in pause";
  Modules::statusGame = StatusGame::play;
  Seconds(0.5f);
  EXPECT_GT(board->runTimeCool, counted + 20);
}

// ---- counters and stock ----

TEST_F(PowerUps, CountersRiseAndStocksStopAtTheirLimits) {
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
  EXPECT_EQ(PowerUpsSection()["textCoinPlay"], "5");
  EXPECT_EQ(PanelCount(), 0) << "counters have no timer";
}

TEST_F(PowerUps, TakenPickupsOfEveryKindReachTheirEffect) {
  for (int kind = 0; kind <= static_cast<int>(TypeItems::endTunner); ++kind)
    EXPECT_TRUE(PickupDispatch::HasHandler(static_cast<TypeItems>(kind))) << kind;
  PickupDispatch::RunFunctionItem(hero(), TypeItems::magnet, at().x);
  EXPECT_TRUE(Modules::useMagnet);
  EXPECT_EQ(PowerUpsSection()["active"][0]["source"], "track");
}

TEST_F(PowerUps, KindsWithoutAnEffectHereChangeNothing) {
  nlohmann::json before = StateSnapshot::Take(world)["modules"];
  for (int kind : {15, 18, 19, 20, -1, 1000}) Take(static_cast<TypeItems>(kind));
  EXPECT_EQ(StateSnapshot::Take(world)["modules"], before);
}

// ---- the score multiplier ----

TEST_F(PowerUps, MultiplierDoublesOnceAndABoosterAddsOneOnTop) {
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
  Seconds(2.7f);
  EXPECT_FALSE(Modules::useXPoint);
  EXPECT_EQ(Modules::xPointPlayer, 2);
  EXPECT_EQ(PowerUpsSection()["textXPointPlay"], "x2");
}

// ---- the hoverboard from the stock ----

TEST_F(PowerUps, TheBoardIsRefusedWithoutStockInAFlightOnTheBonusRoadOrWhenWorn) {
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
    if (c.flag) *c.flag = false;
    Modules::statusGame = StatusGame::play;
  }
}

TEST_F(PowerUps, SpaceRidesABoardWhichHidesInAFlightAndShowsAgainAfter) {
  Script script;
  std::string error;
  ASSERT_TRUE(Script::Parse(std::to_string(Time::unscaledTime) + " key space", script, error));
  players.emplace_back(std::move(script), Vector2{480, 800});
  Seconds(1);
  ASSERT_TRUE(Modules::useSkis);
  EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::runSkis) << "the board call ended in its run clip";
  Modules::timeUseRocket = {1, 1};
  Take(TypeItems::jetpack);
  EXPECT_FALSE(Model("Skis")->activeSelf()) << "hidden for the flight";
  EXPECT_EQ(hero().typeAniRun, TypeAniRun::runRocket);
  for (int i = 0; i < 900 && (Modules::useRocket || !hero().doneJumpHero || hero().checkFalling);
       ++i)
    Frame();
  Seconds(0.5f);
  EXPECT_EQ(hero().typeAniRun, TypeAniRun::runSkis) << "back to the board's family";
  EXPECT_TRUE(Model("Skis")->activeSelf());
}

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
  Modules::totalKey = 10;
  ASSERT_TRUE(Modules::HandleReborn());
  for (const char* name : {"Skis", "ShoeLeft", "ShoeRight", "Magnet"})
    EXPECT_EQ(Model(name), nullptr) << name;
  EXPECT_EQ(Modules::xPointPlayer, 1);
  EXPECT_EQ(PowerUpsSection()["textXPointPlay"], "x1");
}
}  // namespace
