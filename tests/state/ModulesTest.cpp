// The registry's shared operations.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/ads/TestAdProvider.h"
#include "state/KeptCopies.h"
#include "state/Modules.h"
#include "state/SwipeThresholds.h"

namespace {
// The length in seconds times the clip's own default frequency gives the sample count; the cast
// drops a fraction of a sample.
AudioClipPtr Clip(float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.resize(static_cast<size_t>(seconds * clip->frequency));
  return clip;
}

// Registers two players in Modules::audioSource, the fewest that can show both the choice of a
// free player and the fallback when none is free. The coin clip lasts only 0.05 s, so it has ended
// before the next coin that these tests expect to hear.
class CoinSound : public ::testing::Test {
 protected:
  World world;
  AudioClipPtr coin = Clip(0.05f);
  std::vector<AudioSource*> players;

  void SetUp() override {
    GameObject* holder = GameObject::Create("Sounds");
    for (int i = 0; i < 2; ++i) {
      players.push_back(holder->AddComponent<AudioSource>());
      Modules::audioSource.push_back(players.back());
    }
  }
  // The coin sound at a given time.
  void CoinAt(float t) {
    // Both clocks get the same value, so the outcome does not depend on which of them the sound
    // code or the players read. No frame is run: setting the clock is all that moves time here.
    Time::time = Time::unscaledTime = t;
    Modules::PlayAudioClipFree(coin, true);
  }
};
}  // namespace

// A streak starts at 0.75, climbs by 0.04 a coin and is held at 0.95, reached with the sixth coin:
// 0.75 + 5 * 0.04. A gap of more than half a second starts it over.
TEST_F(CoinSound, PitchRisesWithinAStreakAndRestartsAfterHalfASecond) {
  std::vector<float> pitches;
  // Steps of 0.4 s lie between the tenth of a second that drops a coin and the half second that
  // ends a streak. From 1 to 3.8 they make eight coins, two more than the climb needs, so the
  // ceiling is seen to hold.
  for (float t = 1; t < 4; t += 0.4f) {
    CoinAt(t);
    pitches.push_back(Modules::pitchCoin);
  }
  const float expected[] = {0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f, 0.95f, 0.95f};
  ASSERT_EQ(pitches.size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << i;
  CoinAt(Time::time + 0.6f);
  EXPECT_FLOAT_EQ(Modules::pitchCoin, 0.75f);
  // The earlier coins have all finished, so the first player is free again and carries the
  // restarted pitch.
  EXPECT_FLOAT_EQ(players[0]->pitch, 0.75f);
}

// The coin at 1.35 comes 0.05 s after the one at 1.3 and leaves no trace: neither the pitch nor
// the two stored times move. If a dropped coin did move them, a dense row of coins would keep
// pushing the limit ahead of itself and stay silent.
TEST_F(CoinSound, ACoinWithinATenthOfASecondIsDropped) {
  CoinAt(1);
  CoinAt(1.3f);
  float pitch = Modules::pitchCoin;
  CoinAt(1.35f);
  EXPECT_FLOAT_EQ(Modules::pitchCoin, pitch);
  EXPECT_FLOAT_EQ(Modules::oldTimePlayCoin, 1.3f);
  EXPECT_FLOAT_EQ(Modules::oldTime, 1.3f);
}

// With the effect volume at 0 the call ends before the coin bookkeeping: the pitch is still the
// 0.95 of a new run and oldTime still 0. Coins collected in silence therefore do not count towards
// a streak.
TEST_F(CoinSound, NoEffectSoundsWhenTheyAreOff) {
  Modules::volumeAction = 0;
  CoinAt(1);
  Modules::PlayAudioClipFree(coin, false);
  EXPECT_FALSE(players[0]->isPlaying());
  EXPECT_FLOAT_EQ(Modules::pitchCoin, 0.95f);
  EXPECT_EQ(Modules::oldTime, 0);
}

// The clock stays at 1 and each clip lasts 2 s, so no player becomes free during the test. The
// third clip finds both busy and replaces the first player's clip, while the second plays on.
TEST_F(CoinSound, BusyPlayersAreSkippedAndWhenAllAreBusyTheFirstIsCut) {
  Time::unscaledTime = 1;
  AudioClipPtr a = Clip(2), b = Clip(2), c = Clip(2);
  Modules::PlayAudioClipFree(a, false);
  Modules::PlayAudioClipFree(b, false);
  EXPECT_EQ(players[0]->clip, a);
  EXPECT_EQ(players[1]->clip, b);
  Modules::PlayAudioClipFree(c, false);
  EXPECT_EQ(players[0]->clip, c);
  EXPECT_EQ(players[1]->clip, b);
  // A sound that is not a coin plays at the plain pitch of 1, not at the streak's pitch.
  EXPECT_EQ(players[0]->pitch, 1);
}

// The target starts without an AudioSource, so the one found afterwards was added by the call. A
// music volume of 0 must reach the player and still not keep it from playing: muted music runs on
// silently and can be turned up later.
TEST(PlayAudioClipLoop, CreatesAPlayerOnTheTargetWithTheMusicVolume) {
  World world;
  GameObject* target = GameObject::Create("Music");
  Modules::volumeBackground = 0;
  AudioClipPtr music = Clip(3);
  Modules::PlayAudioClipLoop(music, target);
  auto* player = target->GetComponent<AudioSource>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->loop);
  EXPECT_EQ(player->volume, 0);
  EXPECT_TRUE(player->isPlaying());
  // The registry is static and outlives the test, so the volume is put back by hand.
  Modules::volumeBackground = 1;
}

// The fast parser does not check for a sign. In "-5" the minus counts as a digit of value '-' -
// '0' = 45 - 48 = -3, and -3 * 10 + 5 = -25. Text that may be negative belongs to IntParseSigned.
TEST(IntParseFast, ReadsDigitsAndSaturatesInsteadOfOverflowing) {
  struct Case {
    const char* text;
    int value;
  };
  // 2147483647 is the largest value read exactly; a longer number stops at INT_MAX instead of
  // wrapping round.
  const Case cases[] = {
      {"", 0},    {"0042", 42}, {"7", 7}, {"2147483647", INT_MAX}, {"99999999999", INT_MAX},
      {"-5", -25}};
  for (const Case& c : cases) EXPECT_EQ(Modules::IntParseFast(c.text), c.value) << c.text;
}

// One leading minus is taken off and the rest is read as a magnitude. The magnitude saturates
// before the sign is applied, so the lowest result is -INT_MAX, not INT_MIN. Anything but digits
// after the minus gives 0, as in "--5" and "-5x".
TEST(IntParseSigned, TakesALeadingMinusAsTheSign) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {{"-25", -25},   {"25", 25}, {"-", 0},  {"", 0}, {"-99999999999", -INT_MAX},
                        {"-0042", -42}, {"--5", 0}, {"-5x", 0}};
  for (const Case& c : cases) EXPECT_EQ(Modules::IntParseSigned(c.text), c.value) << c.text;
}

// With a step of 0.02 s, 5 s are 250 steps, and 0.03 s are 1.5 steps, rounded up to 2. Zero
// seconds stay zero steps.
TEST(SecondsToTimePerFrame, RoundsUpToWholePhysicsSteps) {
  Time::fixedDeltaTime = 0.02f;
  EXPECT_EQ(Modules::SecondsToTimePerFrame(5), 250);
  EXPECT_EQ(Modules::SecondsToTimePerFrame(0.03f), 2);
  EXPECT_EQ(Modules::SecondsToTimePerFrame(0), 0);
}

// Neither 0.3 nor 0.02 is exact as a float: their quotient comes out a little above 15, and a bare
// ceiling would make it 16. The conversion has to absorb such noise and yet round a real fraction
// of a step up.
TEST(SecondsToTimePerFrame, WholeMultiplesOfTheStepStayExact) {
  Time::fixedDeltaTime = 0.02f;
  // Every tenth of a second from 0 to 20 s is five steps per tenth, however it rounds in floats.
  for (int tenths = 0; tenths <= 200; ++tenths)
    EXPECT_EQ(Modules::SecondsToTimePerFrame(static_cast<float>(tenths) / 10.0f), tenths * 5)
        << tenths / 10.0f << " s";
  struct Case {
    float seconds;
    int steps;
  };
  // Pairs on either side of a whole step bound the tolerance: 0.301 s is 15.05 steps and must give
  // 16, while 0.3 s must stay at 15. 333.34 s checks that the larger rounding error of a long time
  // is absorbed too.
  const Case cases[] = {{0.3f, 15},  {0.301f, 16}, {0.299f, 15}, {0.01f, 1},       {0.019f, 1},
                        {0.021f, 2}, {0.06f, 3},   {1.18f, 59},  {333.34f, 16667}, {7.77f, 389}};
  for (const Case& c : cases)
    EXPECT_EQ(Modules::SecondsToTimePerFrame(c.seconds), c.steps) << c.seconds << " s";
  // At 60 steps a second, 0.5 s is exactly 30 steps and 0.51 s is 30.6, rounded up to 31.
  Time::fixedDeltaTime = 1.0f / 60.0f;  // a step that is no whole number of milliseconds
  EXPECT_EQ(Modules::SecondsToTimePerFrame(0.5f), 30);
  EXPECT_EQ(Modules::SecondsToTimePerFrame(0.51f), 31);
  // The step is shared by the whole process, so later tests need the usual value back.
  Time::fixedDeltaTime = 0.02f;
}

// The three upgrade levels differ, so an item that read another item's level would show a wrong
// range. The hoverboard at level 0 keeps 10 to 12, the same range that ResetAll gives timeUseSkis.
TEST(GetTimeItemUse, WidensTheBaseRangeByTheUpgradeLevel) {
  Modules::levelUpgradeMagnet = 2;
  Modules::levelUpgradeSkis = 0;
  Modules::levelUpgradePower = 1;
  struct Case {
    TypeItems kind;
    Vector2 range;
  };
  const Case cases[] = {{TypeItems::magnet, {11, 16}},
                        {TypeItems::hoverboard, {10, 12}},
                        {TypeItems::trampoline, {10, 12}},
                        {TypeItems::sneaker, {8, 13}},
                        {TypeItems::jetpack, {5, 10}}};
  for (const Case& c : cases)
    EXPECT_EQ(Modules::GetTimeItemUse(c.kind), c.range) << static_cast<int>(c.kind);
  Modules::levelUpgradeMagnet = Modules::levelUpgradePower = 0;
}

class Hierarchy : public ::testing::Test {
 protected:
  World world;
  // Declared after the world because members are initialised in order, and the hero is created
  // while that world exists.
  GameObject* hero = GameObject::Create("Hero");
  GameObject* Add(const char* name, GameObject* parent) {
    return GameObject::Create(name, parent->transform);
  }
};

// The deeper "Hand" wins over the hero's direct child of the same name because Body's whole
// subtree is searched first; a search level by level would return the other one. The object the
// search starts from is not itself a match.
TEST_F(Hierarchy, ChildSearchIsDepthFirstInChildOrder) {
  GameObject* body = Add("Body", hero);
  GameObject* arm = Add("Arm", body);
  GameObject* deepHand = Add("Hand", arm);
  Add("Hand", hero);  // a later sibling: found only after Body's subtree
  EXPECT_EQ(Modules::GetChildGameObject(hero, "Hand"), deepHand);
  EXPECT_EQ(Modules::GetChildGameObject(hero, "Arm"), arm);
  EXPECT_EQ(Modules::GetChildGameObject(hero, "Missing"), nullptr);
  EXPECT_EQ(Modules::GetChildGameObject(hero, "Hero"), nullptr);
}

// An accessory has one placement per body code: bone name, position, rotation and scale. It
// follows a single shoe through wearing, hiding, removal and wearing again, to show that one
// object is reused throughout.
TEST_F(Hierarchy, AccessoryIsAttachedToTheBoneOfItsBodyKindOnly) {
  GameObject* bone = Add("FootL", Add("Legs", hero));
  bone->transform->localPosition = {1, 0, 0};
  const Template& shoe = Templates::Register({"TestShoe", [](GameObject& root) {
                                                root.transform->localScale = {2, 2, 2};
                                              }});
  ItemAddHero item{&shoe, {{"007", "FootL", {0, 0.5f, 0}, {0, 90, 0}, {0.5f, 1, 1}}}};

  // The item has no placement for body "001", so the call returns null and leaves the bone empty.
  EXPECT_EQ(Modules::SetModelUseItem(hero, "001", &item, "ShoeLeft", true), nullptr);
  EXPECT_EQ(bone->transform->childCount(), 0);

  GameObject* copy = Modules::SetModelUseItem(hero, "007", &item, "ShoeLeft", true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "ShoeLeft");
  EXPECT_EQ(copy->transform->parent(), bone->transform);
  EXPECT_EQ(copy->transform->localPosition, (Vector3{0, 0.5f, 0}));
  EXPECT_NEAR(copy->transform->localEulerAngles().y, 90, 1e-3f);
  // The placement's scale multiplies the one the recipe built: (2, 2, 2) by (0.5, 1, 1) is (1, 2,
  // 2).
  EXPECT_EQ(copy->transform->localScale, (Vector3{1, 2, 2}));

  // Hiding switches the accessory off and hands it back; taking it off the bone is a separate
  // call.
  EXPECT_EQ(Modules::HideModelUseItem(hero, "ShoeLeft"), copy);
  EXPECT_FALSE(copy->activeSelf());
  Modules::RemoveModelUseItem(hero, "ShoeLeft");
  EXPECT_EQ(bone->transform->childCount(), 0) << "taken off the bone";
  ASSERT_FALSE(copy->IsDestroyed()) << "kept for the next time";
  EXPECT_FALSE(copy->activeInHierarchy());

  // Worn again: the kept copy, shown and placed as the first time, its scale not taken twice.
  bone->transform->localPosition = {3, 0, 0};
  EXPECT_EQ(Modules::SetModelUseItem(hero, "007", &item, "ShoeLeft", true), copy);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform->parent(), bone->transform);
  EXPECT_EQ(copy->transform->localPosition, (Vector3{0, 0.5f, 0}));
  // Multiplying the copy's present scale again would give 0.5 in x, so the factor has to start
  // from the recipe's scale each time.
  EXPECT_EQ(copy->transform->localScale, (Vector3{1, 2, 2}));
}

// The counter built rises with each run of the recipe, which tells a reused copy from a new one.
TEST_F(Hierarchy, KeptCopiesAreMadeBeforehandTakenAgainAndForgottenWhenDestroyed) {
  int built = 0;
  const Template& recipe = Templates::Register({"TestKept", [&](GameObject& root) {
                                                  ++built;
                                                  root.transform->localPosition = {0, 1, 0};
                                                }});
  KeptCopies::Prepare(recipe, 2);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(KeptCopies::Waiting(recipe), 2);
  GameObject* a = KeptCopies::Take(recipe, hero->transform);
  GameObject* b = KeptCopies::Take(recipe, hero->transform);
  EXPECT_EQ(built, 2) << "both came from the copies made beforehand";
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform->parent(), hero->transform);
  // Moved away on purpose, so that the next take has to restore the recipe's position for the
  // check below to hold.
  a->transform->localPosition = {5, 5, 5};
  KeptCopies::KeepOrDestroy(a);
  EXPECT_EQ(KeptCopies::Waiting(recipe), 1);
  // Prepare tops the waiting copies up to the number given; it does not add that many.
  KeptCopies::Prepare(recipe, 1);
  EXPECT_EQ(built, 2) << "one waits already";
  EXPECT_EQ(KeptCopies::Take(recipe, hero->transform), a);
  EXPECT_EQ(a->transform->localPosition, (Vector3{0, 1, 0})) << "placed as the recipe builds it";

  // Destroyed with what held it: forgotten, and the next take makes a new one.
  Destroy(hero);
  world.Frame(0.02f);
  EXPECT_EQ(KeptCopies::Waiting(recipe), 0);
  GameObject* other = GameObject::Create("Other");
  EXPECT_NE(KeptCopies::Take(recipe, other->transform), nullptr);
  // Two copies were made beforehand and one on demand, since both earlier ones went with the hero.
  EXPECT_EQ(built, 3);
  // An object no take gave is destroyed as before.
  GameObject* stranger = GameObject::Create("Stranger", other->transform);
  KeptCopies::KeepOrDestroy(stranger);
  EXPECT_TRUE(stranger->IsDestroyed());
}

TEST_F(Hierarchy, SetLayerReachesChildrenOnlyWhenAsked) {
  GameObject* child = Add("Child", hero);
  Modules::SetLayer(hero, "ZRV-Hero", false);
  EXPECT_EQ(hero->layer, LayerMask::NameToLayer("ZRV-Hero"));
  EXPECT_EQ(child->layer, 0);
  Modules::SetLayer(hero, "ZRV-Hero", true);
  EXPECT_EQ(child->layer, LayerMask::NameToLayer("ZRV-Hero"));
}

// The counter starts at 0 and the interval is 3, so calls 3, 6 and 9 show an advert: the count
// begins again after each one.
TEST(CheckShowAds, ShowsAnAdvertOnEveryNthCall) {
  World world;
  auto provider = std::make_unique<TestAdProvider>(true, 0.5f);
  // Kept before the move, since Ads owns the provider from then on; the pointer must not be used
  // after SetProvider(nullptr).
  TestAdProvider* ads = provider.get();
  Ads::SetProvider(std::move(provider));
  Modules::timeShowInterstitial = 3;
  Modules::runTimeShowInterstitial = 0;
  std::vector<int> shownAt;
  for (int call = 1; call <= 9; ++call) {
    int before = ads->shownCount;
    Modules::CheckShowAds();
    if (ads->shownCount > before) shownAt.push_back(call);
  }
  EXPECT_EQ(shownAt, (std::vector<int>{3, 6, 9}));
  // The placeholder covers the screen for a moment, then goes.
  world.Frame(0.1f);
  EXPECT_NE(GameObject::Find("TestAdPlaceholder"), nullptr);
  // The placeholder lasts 0.5 s; with the frame before, these bring the time to 1.1 s, well past
  // its end.
  for (int i = 0; i < 10; ++i) world.Frame(0.1f);
  EXPECT_EQ(GameObject::Find("TestAdPlaceholder"), nullptr);
  Modules::timeShowInterstitial = 1;
  Ads::SetProvider(nullptr);
}

// The offset is (50 - sensitivity) / 5, so 50 is neutral, 0 adds 10 and 100 takes 10 off: a higher
// sensitivity accepts a shorter swipe. It is added to the origin distances, not to the current
// thresholds, so the cases can follow one another without adding up.
TEST(UpdateValueSensitivity, MovesBothSwipeThresholdsByTheSetting) {
  World world;
  GameObject* page = GameObject::Create("ContainMainGame");
  auto* swipe = GameObject::Create("MainCamera", page->transform)->AddComponent<SwipeThresholds>();
  swipe->originSwipeDistX = 50;
  swipe->originSwipeDistY = 40;
  Modules::containMainGame = page;
  struct Case {
    int sensitivity;
    float offset;
  };
  const Case cases[] = {{50, 0}, {0, 10}, {100, -10}, {60, -2}, {55, -1}};
  for (const Case& c : cases) {
    Modules::valueSensitivity = c.sensitivity;
    Modules::UpdateValueSensitivity();
    EXPECT_EQ(swipe->minSwipeDistX, 50 + c.offset) << c.sensitivity;
    EXPECT_EQ(swipe->minSwipeDistY, 40 + c.offset) << c.sensitivity;
  }
  Modules::valueSensitivity = 60;
  // The page belongs to this test's world, so the registry lets go of it before that world ends.
  Modules::containMainGame = nullptr;
}

// Having received the reward is not stored by itself: it is read from whether codeHeroReward is
// among the unlocked heroes.
TEST(CheckReceivedFB, TellsWhetherTheRewardHeroIsUnlocked) {
  Modules::listHeroUnlock = {"001"};
  EXPECT_FALSE(Modules::CheckReceivedFB());
  Modules::listHeroUnlock.push_back(Modules::codeHeroReward);
  EXPECT_TRUE(Modules::CheckReceivedFB());
  Modules::listHeroUnlock = {"001"};
}

// Each field is first given something other than its default, or the check after ResetAll would
// pass without any reset. Handles are only let go: the hero object itself belongs to the world.
TEST(ResetAll, RestoresValuesListsAndHandlesToTheirStartingDefaults) {
  World world;
  Modules::totalKey = 0;
  Modules::statusGame = StatusGame::over;
  Modules::allowUseHoverbike = false;
  Modules::timeUseSkis = {1, 2};
  Modules::listHeroUnlock = {"001", "004"};
  Modules::linkPost = "http://127.0.0.1:1/";
  Modules::mainCharacter = GameObject::Create("Hero");
  Modules::audioButton = Clip(0.1f);
  Modules::listMissions.resize(3);

  Modules::ResetAll();

  EXPECT_EQ(Modules::totalKey, 10);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_TRUE(Modules::allowUseHoverbike);
  EXPECT_EQ(Modules::timeUseSkis.x, 10);
  EXPECT_EQ(Modules::timeUseSkis.y, 12);
  EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
  // The address macro is joined to the script name as adjacent literals, so it has to be a string
  // literal.
  EXPECT_EQ(Modules::linkPost, ZORVANE_SCORE_SERVER_URL "PostScoreZV.php");
  EXPECT_FALSE(Modules::mainCharacter);
  EXPECT_FALSE(Modules::audioButton);
  EXPECT_TRUE(Modules::listMissions.empty());
}
