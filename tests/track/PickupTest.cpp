// The pickup object, the magnets and the sky trail in a small headless world: when a pickup shows
// at its laying, when a coin row appears, what a magnet pulls and counts, and how the trail is
// laid.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "state/Modules.h"
#include "tests/support/LogRecorder.h"
#include "track/HighItemsController.h"
#include "track/ItemInformation.h"
#include "track/MagnetController.h"
#include "track/MoveToMagnet.h"
#include "track/PickupGroup.h"
#include "track/TerrainInformation.h"
#include "track/TrackFairness.h"

namespace {
// Lays pickups, magnets and a pooled sky trail in a headless world and reads the outcome from
// their public fields and from Modules. A pickup is laid with CallStart, which settles whether it
// is live; stepping the world then lets the components show, spin, pull and count by themselves.
// The run state, the flags for rocket, magnet, shoes and board, and the coin counter are shared
// through Modules, so a test has to set what it depends on before the call that reads it. The sky
// trail tests reuse this setup with a stocked pool.
class Pickups : public ::testing::Test {
 protected:
  World world;
  // Initialised from world, so it has to stay declared after it: members are built in the order of
  // their declaration.
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  GameObject* runner = nullptr;

  // A run in play outside the tutorial is the state in which a plain pickup shows, so each test
  // names just its departures from it. The runner is not moved here, so a pickup's z reads as its
  // distance ahead.
  void SetUp() override {
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::play;
    runner = GameObject::Create("Runner");
    Modules::mainCharacter = runner;
  }

  // A pickup as the content builds it: record and trigger on the root, its look the first child.
  ItemInformation* Pickup(TypeItems kind, Vector3 at, Transform* parent = nullptr,
                          bool heightItem = false) {
    GameObject* root = GameObject::Create("Pickup", parent);
    root->transform->SetPosition(at);
    // Created before anything else under the root, which makes it child 0. FirstChildShown and the
    // GetChild(0) calls in the tests depend on that place.
    GameObject* look = GameObject::Create("Look", root->transform);
    root->AddComponent<SphereCollider>()->isTrigger = true;
    auto* item = root->AddComponent<ItemInformation>();
    item->typeItem = kind;
    item->heightItem = heightItem;
    // The same object as child 0, so a test can read the spin here and the visibility through
    // FirstChildShown.
    item->meshShow = look;
    return item;
  }
  ItemInformation* Coin(Vector3 at, Transform* parent = nullptr) {
    return Pickup(TypeItems::coin, at, parent);
  }
  void Step(int n = 1) {
    // A frame is 0.02 seconds, so Step(10) covers 0.2 seconds and a pickup with speedRotate 50
    // turns 1 degree a step.
    for (int i = 0; i < n; ++i) world.Frame(0.02f);
  }
  // Publishes the pool object through Modules before handing back its component. The reference is
  // good for as long as the pool object lives, so a test that destroys the object must not use it
  // afterwards.
  HighItemsController& Pool() {
    GameObject* pool = GameObject::Create("PoolOthers");
    Modules::poolOthers = pool;
    return *pool->AddComponent<HighItemsController>();
  }
};

// One laying: the state put into Modules, the kind and distance of the pickup, and whether it
// should come out shown. The one expectation covers both the active flag and startNow.
struct ResetCase {
  const char* name;
  StatusGame status;
  float z;
  TypeItems kind;
  bool heightItem;
  bool rocket, bonus;
  bool shown;
};

// The two menu rows pin the limit: a pickup at 30 is still hidden and one at 31 shows. The two
// bonusEffect rows differ just in the bonus flag, and the two rocket rows just in heightItem, so
// each pair isolates one condition.
const ResetCase kResets[] = {
    {"play", StatusGame::play, 5, TypeItems::key, false, false, false, true},
    {"menu near", StatusGame::menu, 30, TypeItems::key, false, false, false, false},
    {"menu far", StatusGame::menu, 31, TypeItems::key, false, false, false, true},
    {"start near", StatusGame::start, 10, TypeItems::coin, false, false, false, false},
    {"fly near", StatusGame::flyScene, 10, TypeItems::key, false, false, false, false},
    {"bonus road near", StatusGame::bonusEffect, 10, TypeItems::key, false, false, true, true},
    {"bonus effect near", StatusGame::bonusEffect, 10, TypeItems::key, false, false, false, false},
    {"over", StatusGame::over, 80, TypeItems::key, false, false, false, false},
    {"rocket, ground", StatusGame::play, 40, TypeItems::coin, false, true, false, false},
    {"rocket, high", StatusGame::play, 40, TypeItems::coin, true, true, false, true},
    {"no mission running", StatusGame::play, 40, TypeItems::missions, false, false, false, false},
    {"no challenge running", StatusGame::play, 40, TypeItems::challenge, false, false, false,
     false},
};
}  // namespace

TEST_F(Pickups, ShowsAtItsLayingByRunStateFlightAndMissions) {
  for (const ResetCase& c : kResets) {
    // All three settings are written for each row, so no row inherits a flag from the one before
    // it.
    Modules::statusGame = c.status;
    Modules::useRocket = c.rocket;
    Modules::useBonus = c.bonus;
    // A new pickup for each row, because a laying that fails leaves its object inactive.
    ItemInformation* item = Pickup(c.kind, {0, 1, c.z}, nullptr, c.heightItem);
    item->CallStart();
    EXPECT_EQ(item->gameObject->activeSelf(), c.shown) << c.name;
    EXPECT_EQ(item->startNow, c.shown) << c.name;
  }
  // Puts the run back to plain play, which leaves the tutorial flag as the one reason for the coin
  // at 40 to stay hidden.
  Modules::statusGame = StatusGame::play;
  Modules::useRocket = false;
  Modules::gameGuide = "YES";
  ItemInformation* tutorial = Coin({0, 1, 40});
  tutorial->CallStart();
  EXPECT_FALSE(tutorial->gameObject->activeSelf()) << "nothing shows in the tutorial";
}

TEST_F(Pickups, AFailedRollShowsItsStandInRowInstead) {
  GameObject* row = GameObject::Create("CoinRow");
  std::vector<ItemInformation*> coins = {Coin({0, 1, 40}, row->transform),
                                         Coin({0, 1, 43}, row->transform)};
  // Switched off first, so that finding them active later proves the magnet's CallStart turned
  // them on.
  for (ItemInformation* c : coins) c->gameObject->SetActive(false);
  ItemInformation* magnet = Pickup(TypeItems::magnet, {0, 1.3f, 41});
  // A chance of 0 makes the roll fail for certain and keeps the test free of luck.
  magnet->percentShow = 0;
  magnet->objectOther = row;
  magnet->CallStart();
  EXPECT_FALSE(magnet->gameObject->activeSelf());
  for (ItemInformation* c : coins) {
    EXPECT_TRUE(c->gameObject->activeSelf());
    // Being active would not be enough: these two flags show that the coins were started too, and
    // still wait for their own appearance within range.
    EXPECT_TRUE(c->startNow && c->checkShowItems) << "restarted as a coin row";
  }
}

TEST_F(Pickups, ACoinRowAppearsOnceWithinRangeWithItsEffectUnlessEffectsAreReduced) {
  // Runs the same approach with full effects (0) and with reduced ones (2); the coin must appear
  // in both, the sparkle just in the first.
  for (int reduced : {0, 2}) {
    Modules::reducedEffect = reduced;
    HighItemsController& pool = Pool();
    GameObject* sparkle = GameObject::Create("Sparkle", pool.transform);
    auto* particles = sparkle->AddComponent<ParticleSystem>();
    // Kept silent from the outset, so that isPlaying can later be true just because the coin
    // started it.
    particles->playOnAwake = false;
    particles->Stop(true, true);
    pool.listParCoins.push_back(sparkle);

    ItemInformation* coin = Coin({5, 1, 60});
    coin->CallStart();
    // The coin's root stays active while its look is hidden. These are separate states: the root
    // must go on stepping to notice when it comes into range.
    EXPECT_FALSE(coin->FirstChildShown()) << "hidden at the laying";
    Step();
    EXPECT_FALSE(coin->FirstChildShown()) << "60 units ahead is too far";
    // Exactly 50 units ahead, which still counts as within range.
    coin->transform->SetPosition({5, 1, 50});
    Step();
    EXPECT_TRUE(coin->FirstChildShown());
    // The flag is cleared on showing, which keeps the appearance and its effect from being
    // repeated on later steps.
    EXPECT_FALSE(coin->checkShowItems) << "shown once";
    EXPECT_EQ(particles->isPlaying(), reduced == 0);
    // When the effect plays, the sparkle is moved from the pool to the coin; otherwise it stays
    // under the pool.
    EXPECT_EQ(sparkle->transform->parent() == coin->transform, reduced == 0);

    coin->transform->SetPosition({5, 1, -10});
    Step();
    EXPECT_FALSE(coin->gameObject->activeSelf()) << "hidden once behind the runner";
    // The next pass makes its own pool and points Modules::poolOthers at it.
    Destroy(pool.gameObject);
  }
}

TEST_F(Pickups, TheLookSpinsAndIsSetBackWhenTaken) {
  ItemInformation* key = Pickup(TypeItems::key, {0, 1, 20});
  // 50 degrees a second over ten steps of 0.02 seconds gives the 10 degrees expected below. A key
  // shows at its laying, so no step is lost to waiting.
  key->speedRotate = 50;
  key->CallStart();
  Step(10);
  EXPECT_NEAR(key->meshShow->transform->localEulerAngles().y, 10, 0.01f);
  key->ResetItem();
  EXPECT_FALSE(key->startNow);
  EXPECT_NEAR(key->meshShow->transform->localEulerAngles().y, 0, 0.01f);
  // ResetItem has cleared startNow, so ten more steps must leave the angle at 0; a pickup still
  // live would be at 10 again.
  Step(10);
  EXPECT_NEAR(key->meshShow->transform->localEulerAngles().y, 0, 0.01f) << "no longer live";
}

TEST_F(Pickups, ARowStepsItsCoinsOnceEachAndACoinAwayAtTheMagnetStepsItself) {
  GameObject* segment = GameObject::Create("Segment");
  segment->transform->localPosition = {0, 0, 30};
  GameObject* row = GameObject::Create("CoinRow", segment->transform);
  std::vector<ItemInformation*> coins;
  // Pickup sets world positions, so the coins stand at 30, 40 and 60 although they are 0, 10 and
  // 30 from the segment. Measured from the segment, the last would wrongly be in range.
  for (float z : {0.0f, 10.0f, 30.0f}) coins.push_back(Coin({0, 1, 30 + z}, row->transform));
  row->AddComponent<PickupGroup>();
  for (ItemInformation* c : coins) {
    c->speedRotate = 50;
    c->CallStart();
  }
  Step(10);
  // The first step shows the two within 50 units; a shown coin turns 1 degree a step.
  EXPECT_NEAR(coins[0]->meshShow->transform->localEulerAngles().y, 9, 0.01f);
  // Nine turning steps out of ten, as the first went into showing the coin. If the row and the
  // coin both stepped it, the angle would come out near 18.
  EXPECT_NEAR(coins[1]->meshShow->transform->localEulerAngles().y, 9, 0.01f);
  EXPECT_FALSE(coins[2]->FirstChildShown()) << "60 units ahead through the segment: waits";
  EXPECT_NEAR(coins[2]->meshShow->transform->localEulerAngles().y, 0, 0.01f);

  // Taken out before the row is destroyed, so that it outlives the row and has to step itself.
  coins[1]->transform->SetParent(nullptr, true);  // as a magnet's pull takes it out of the row
  Destroy(row);
  Step(10);
  // The 9 degrees gained in the row plus ten steps on its own make 19, so no step is lost or
  // doubled at the change.
  EXPECT_NEAR(coins[1]->meshShow->transform->localEulerAngles().y, 19, 0.01f);
  coins[1]->transform->SetPosition({0, 1, -10});
  Step();
  EXPECT_FALSE(coins[1]->gameObject->activeSelf()) << "hidden behind the runner on its own";
}

TEST_F(Pickups, TheMagnetBringsInEachCoinOnceAndPutsItBackUnderItsSegment) {
  GameObject* segment = GameObject::Create("Segment");
  ItemInformation* coin = Coin({5, 1, 6}, segment->transform);
  coin->CallStart();
  // A coin's look is hidden by CallStart until a step finds it in range; switching it on here
  // makes the coin visible at once.
  coin->transform->GetChild(0)->gameObject->SetActive(true);
  auto* magnet = runner->AddComponent<MagnetController>();
  magnet->speedMove = 0.5f;
  magnet->radiusEnd = 0.5f;
  Modules::useMagnet = true;
  // Six steps are 0.12 seconds, just past the first search at 0.1. The assertion stops the test
  // here if no pull began, since the rest would mean nothing.
  Step(6);  // the first search comes after a tenth of a second
  ASSERT_TRUE(coin->IsPulled());
  EXPECT_EQ(coin->transform->parent(), nullptr) << "it leaves the track while pulled";
  Step(60);
  // The sixty steps span 1.2 seconds and so many search intervals, yet the coin may be counted
  // just once.
  EXPECT_EQ(Modules::coinPlayer, 1);
  EXPECT_FALSE(coin->IsPulled());
  EXPECT_EQ(coin->transform->parent(), segment->transform);
  EXPECT_FALSE(coin->gameObject->activeSelf());
  // The collider has to be on again after the pull, or the coin could not be found at its next
  // laying.
  EXPECT_TRUE(coin->GetComponent<SphereCollider>()->enabled());
}

TEST_F(Pickups, ACoinIsPulledAgainAtItsNextLayingByTheSamePull) {
  GameObject* segment = GameObject::Create("Segment");
  ItemInformation* item = Coin({0, 1, 6}, segment->transform);
  GameObject* coin = item->gameObject;
  MoveToMagnet* pull = nullptr;
  auto* magnet = runner->AddComponent<MagnetController>();
  magnet->speedMove = 0.5f;
  magnet->radiusEnd = 0.5f;
  for (int laying = 1; laying <= 2; ++laying) {
    // The finished pull leaves the coin inactive under its segment, so the same object is switched
    // on and put back by its local position, as a reused segment would have it.
    coin->SetActive(true);
    coin->transform->localPosition = {0, 1, 6};
    item->CallStart();
    coin->transform->GetChild(0)->gameObject->SetActive(true);
    EXPECT_FALSE(item->IsPulled());
    // Called directly instead of waiting for a search, so useMagnet is not needed and the pull is
    // on at once.
    magnet->SetupCoins(*coin, *runner);
    EXPECT_TRUE(item->IsPulled());
    // Remembers the component from the first laying for the identity check at the end.
    if (!pull) pull = coin->GetComponent<MoveToMagnet>();
    Step(60);
    // The counter is not cleared between layings, so it reads 1 and then 2.
    EXPECT_EQ(Modules::coinPlayer, laying);
    EXPECT_FALSE(item->IsPulled());
    EXPECT_EQ(coin->transform->parent(), segment->transform);
  }
  // Comparing the whole list checks both number and identity: a component added per laying would
  // give two entries.
  EXPECT_EQ(coin->GetComponents<MoveToMagnet>(), std::vector<MoveToMagnet*>{pull})
      << "one pull, switched on and off";
}

TEST_F(Pickups, APullEndsUncountedWhenTheRunEnds) {
  ItemInformation* coin = Coin({0, 1, 8});
  coin->CallStart();
  coin->transform->GetChild(0)->gameObject->SetActive(true);
  runner->AddComponent<MagnetController>()->SetupCoins(*coin->gameObject, *runner);
  // One step gets the pull under way while the run is still in play, so the end of the run
  // interrupts a pull in progress.
  Step();
  Modules::statusGame = StatusGame::over;
  Step(200);
  EXPECT_EQ(Modules::coinPlayer, 0);
  EXPECT_FALSE(coin->IsPulled());
}

namespace {
// A coin's world position and the three flags that go to usePower, useSkis and useMagnet. The
// magnet under test has the given type, which decides which flags matter to it.
struct ShoeCase {
  const char* name;
  TypeMagnet type;
  Vector3 coin;
  bool power, skis, magnet;
  bool pulled;
};
// The runner stands at (0, 3, 0), in the air over its lane.
const ShoeCase kShoes[] = {
    {"shoes: below and behind", TypeMagnet::sneaker, {0, 1, -1}, true, false, false, true},
    {"shoes: ahead", TypeMagnet::sneaker, {0, 1, 2}, true, false, false, false},
    {"shoes: another lane", TypeMagnet::sneaker, {5, 1, -1}, true, false, false, false},
    {"shoes: above", TypeMagnet::sneaker, {0, 4, -1}, true, false, false, false},
    {"shoes while the magnet is on", TypeMagnet::sneaker, {0, 1, -1}, true, false, true, false},
    {"shoes not worn", TypeMagnet::sneaker, {0, 1, -1}, false, false, false, false},
    {"board: below and behind", TypeMagnet::hoverboard, {0, 1, -1}, false, true, false, true},
    {"board while the shoes are on", TypeMagnet::hoverboard, {0, 1, -1}, true, true, false, false},
    {"magnet: another lane", TypeMagnet::magnet, {5, 1, 3}, false, false, true, true},
};
}  // namespace

TEST_F(Pickups, ShoesAndBoardPullOnlyTheCoinsPassedOver) {
  runner->transform->SetPosition({0, 3, 0});
  for (const ShoeCase& c : kShoes) {
    Modules::usePower = c.power;
    Modules::useSkis = c.skis;
    Modules::useMagnet = c.magnet;
    GameObject* holder = GameObject::Create("Magnet", runner->transform);
    auto* magnet = holder->AddComponent<MagnetController>();
    magnet->typeMagnet = c.type;
    ItemInformation* coin = Coin(c.coin);
    coin->CallStart();
    coin->transform->GetChild(0)->gameObject->SetActive(true);
    // Eight steps are 0.16 seconds, past the search at 0.1 but short of a second one at 0.2.
    Step(8);  // past one search
    // A coin this close may arrive within the eight steps, after which IsPulled is false again;
    // the counter catches that case.
    EXPECT_EQ(coin->IsPulled() || Modules::coinPlayer > 0, c.pulled) << c.name;
    Destroy(holder);
    Destroy(coin->gameObject);
    // Lets the destruction take effect, so the next row's search does not meet this coin or
    // magnet.
    Step();
    // Cleared after the step, so that a coin counted late cannot pass for a pull in the next row.
    Modules::coinPlayer = 0;
  }
}

TEST_F(Pickups, AMissionPickupWithoutAModelStaysHiddenAndSaysSoOnce) {
  LogRecorder log;
  // The mission data is filled in so that the missing model, not the lack of a running mission, is
  // what hides the pickup.
  Modules::dataMissionsUse = "1,2,3";
  Modules::indexItemMissions = 7;  // no such kind
  for (int laying = 0; laying < 3; ++laying) {
    // Three different pickups share the single warning, so the memory of having warned cannot
    // belong to one pickup.
    ItemInformation* mission = Pickup(TypeItems::missions, {0, 1.3f, 40});
    mission->CallStart();
    EXPECT_FALSE(mission->gameObject->activeSelf());
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

  static const Template& star = Templates::Register({"TestStar", [](GameObject&) {}});
  // The list has one entry, so index 0 is now valid and a new laying finds a model despite the
  // earlier refusals.
  Modules::listMissions = {{nullptr, &star}};
  Modules::indexItemMissions = 0;
  ItemInformation* mission = Pickup(TypeItems::missions, {0, 1.3f, 40});
  mission->CallStart();
  EXPECT_TRUE(mission->gameObject->activeSelf());
  ASSERT_TRUE(mission->meshShow.Get());
  EXPECT_EQ(mission->meshShow->name, "TestStar(Clone)");
  // The model has to take the first child's place, because that is the child whose visibility the
  // pickup works with.
  EXPECT_EQ(mission->transform->GetChild(0), mission->meshShow->transform);
}

TEST_F(Pickups, TheChallengePickupShowsTheNextLetterStillNeeded) {
  static const Template& b = Templates::Register({"TestLetterB", [](GameObject&) {}});
  Modules::dataChallengeUse = "ABC";
  Modules::listTextRequire = {"A", "B", "C"};
  // With A collected out of A, B and C, the first letter still needed is B at index 1. The entry
  // for A has no model, which does no harm as it is not asked for.
  Modules::listTextColect = {"A"};
  Modules::listChallenge = {{"A", nullptr, nullptr}, {"B", &b, nullptr}};
  ItemInformation* letter = Pickup(TypeItems::challenge, {0, 1.3f, 40});
  letter->CallStart();
  EXPECT_EQ(letter->valueText, "B");
  EXPECT_EQ(letter->indexText, 1);
  EXPECT_EQ(letter->meshShow->name, "TestLetterB(Clone)");
  // Made after the successful laying, so it counts just the warnings of the refused ones.
  LogRecorder log;
  Modules::listTextColect = {"A", "B"};  // C has no model
  for (int laying = 0; laying < 3; ++laying) {
    // Each refusal hides the pickup, so it is switched on again before the same object is laid
    // once more.
    letter->gameObject->SetActive(true);
    letter->CallStart();
    EXPECT_FALSE(letter->gameObject->activeSelf());
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "refused once, not at every laying";
}

namespace {
// A pool stocked with twelve coins and three power-ups, all inactive. Being active is the mark of
// a piece in use, which is how Laid tells the laid ones from the spares.
class SkyTrail : public Pickups {
 protected:
  HighItemsController* trail = nullptr;
  void SetUp() override {
    // The base setup runs first: it puts the run in play and creates the runner that the trail is
    // laid for.
    Pickups::SetUp();
    trail = &Pool();
    trail->heighItems = 21;
    for (int i = 0; i < 12; ++i) {
      // Marked as height items, since a ground pickup would hide itself while the rocket is in
      // use.
      ItemInformation* coin = Pickup(TypeItems::coin, {}, trail->transform, true);
      coin->gameObject->SetActive(false);
      trail->listCoins.push_back(coin->gameObject);
    }
    for (TypeItems kind : {TypeItems::magnet, TypeItems::key, TypeItems::jetpack}) {
      ItemInformation* item = Pickup(kind, {}, trail->transform, true);
      item->gameObject->SetActive(false);
      trail->listItems.push_back(item->gameObject);
    }
  }
  // Returns the active pieces in the order of the list, which need not be the order in which they
  // were laid.
  std::vector<GameObject*> Laid(const std::vector<Ref<GameObject>>& list) {
    std::vector<GameObject*> laid;
    for (const Ref<GameObject>& o : list)
      if (o->activeSelf()) laid.push_back(o.Get());
    return laid;
  }
  // The track's part: everything laid comes toward the runner by a trail step.
  void Advance() {
    // Everything moves 5 units before the world steps, so the trail already sees the freed spacing
    // in that step and can lay its next coin.
    for (GameObject* o : Laid(trail->listCoins)) o->transform->Translate({0, 0, -5});
    for (GameObject* o : Laid(trail->listItems)) o->transform->Translate({0, 0, -5});
    Step();
  }
};
}  // namespace

TEST_F(SkyTrail, StartsInTheLaneChangesLaneByAHalfWayCoinAndClearsAfterTheFlight) {
  trail->indexLane = 1;
  Modules::useRocket = true;
  trail->percentItems = 0;
  Step();
  std::vector<GameObject*> laid = Laid(trail->listCoins);
  ASSERT_EQ(laid.size(), 1u);
  // Lane 1 lies at x 5, the height is the 21 given to heighItems, and the first coin goes 27 units
  // ahead.
  EXPECT_EQ(laid[0]->transform->position(), Vector3(5, 21, 27));
  EXPECT_TRUE(laid[0]->GetComponent<ItemInformation>()->startNow);
  // Nothing has moved since the first coin, so a step by itself must not lay another.
  Step();
  EXPECT_EQ(Laid(trail->listCoins).size(), 1u) << "the next waits for the spacing";

  // A lane run of two coins: the one already laid is the first, so the next Advance completes it.
  trail->totalCoinLane = 2;
  Advance();  // the second coin ends the lane run: the lane changes to the middle
  EXPECT_EQ(trail->indexLane, 0);
  Advance();
  // oldIndexCoins is the list index of the coin laid last. The one marking the change lies between
  // the lane at 5 and the one at 0, at 2.5.
  GameObject* marker = trail->listCoins[static_cast<size_t>(trail->oldIndexCoins)].Get();
  EXPECT_FLOAT_EQ(marker->transform->position().x, 2.5f) << "half-way toward the lane left";
  Advance();
  marker = trail->listCoins[static_cast<size_t>(trail->oldIndexCoins)].Get();
  EXPECT_FLOAT_EQ(marker->transform->position().x, 0);
  EXPECT_TRUE(Laid(trail->listItems).empty()) << "no power-ups at 0 percent outside a launch";

  // Ending the flight clears the coins in a single step and locks the items.
  Modules::useRocket = false;
  Step();
  EXPECT_TRUE(Laid(trail->listCoins).empty());
  EXPECT_TRUE(trail->lockAllItem);
}

TEST_F(SkyTrail, ALaunchLaysTwoPowerUpsBesideTheTrailWithItsEighthCoin) {
  Modules::useJumper = true;
  trail->indexLane = 0;
  // Longer than the eight coins laid here, so the trail stays in the middle lane throughout.
  trail->totalCoinLane = 20;
  Step();
  // One coin comes from the step above and one from each Advance, so seven rounds reach the
  // eighth. The loop ends as soon as items appear, and the coin count below then tells whether
  // they came too early.
  for (int i = 0; i < 7 && Laid(trail->listItems).empty(); ++i) Advance();
  EXPECT_EQ(trail->runCoinLane, 8);
  std::vector<GameObject*> items = Laid(trail->listItems);
  ASSERT_EQ(items.size(), 2u);
  std::vector<float> xs = {items[0]->transform->position().x, items[1]->transform->position().x};
  // Which power-up goes to which side is left open, so the positions are sorted before they are
  // compared.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-5, 5})) << "never in the trail's lane";
}

namespace {
// One pickup tried against the same fixed obstacles, with the phrase its error must contain.
struct PlacementCase {
  const char* name;
  FairPickup pickup;
  const char* fault;  // "" when fair
};
// A hurdle in the middle lane at z 40..40.6 and a standing train on the left from 20 to 60.
const PlacementCase kPlacements[] = {
    {"on the ground", {0, 20, 1, 0.6f, "coin", 1}, ""},
    {"over the hurdle", {0, 40.3f, 4, 0.6f, "coin", 2}, ""},
    {"inside the hurdle", {0, 40.3f, 0.6f, 0.6f, "coin", 3}, "inside a barrier"},
    {"inside the train", {-1, 40, 2, 0.6f, "coin", 4}, "inside a barrier"},
    {"on the train's roof", {-1, 40, 5.6f, 0.6f, "coin", 5}, ""},
    {"far over the lane", {1, 30, 12, 0.6f, "coin", 6}, "cannot be reached"},
};
}  // namespace

TEST(PickupPlacement, CoinsStandClearOfBarriersAndWithinReach) {
  const RunnerReach reach{31.2f, 0.78f, 0.21f, 0.94f, 5, 0.8f, 1, 2, 0.3f};
  for (const PlacementCase& c : kPlacements) {
    // A new segment for each row holds a single pickup, so any fault found must belong to it.
    FairSegment seg{"T00", 80, {}, {c.pickup}};
    seg.obstacles.push_back({0, 40, 40.6f, 0, 1.2f, 0, false, false});
    // It ends at z 20, where the train begins, at the same height of 4.6, and so leads up to the
    // roof.
    seg.obstacles.push_back({-1, 10, 20, 0, 4.6f, 0, false, true});  // the ramp
    seg.obstacles.push_back({-1, 20, 60, 0, 4.6f, 0, true, false});  // the train
    // The two checks see the same scene and must agree: no text and no faults for a fair pickup,
    // or a text and exactly one fault carrying the pickup's tag.
    std::string error = CheckSceneFair(0, {&seg}, {reach}, FairWorld{});
    std::vector<PickupFault> faults = FindPickupFaults(0, {&seg}, {reach}, FairWorld{});
    if (*c.fault == 0) {
      EXPECT_EQ(error, "") << c.name;
      EXPECT_TRUE(faults.empty()) << c.name;
    } else {
      EXPECT_NE(error.find(c.fault), std::string::npos) << c.name << ": " << error;
      ASSERT_EQ(faults.size(), 1u) << c.name;
      EXPECT_EQ(faults[0].tag, c.pickup.tag);
    }
  }
}
