// The runner against the barriers of the real track: stumbles, crashes, rolls, roofs, ramps and
// the edge walls, each read through the state snapshot.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "pages/dialogs/MessageSaveMe.h"
#include "runner/HeroController.h"
#include "runner/PickupDispatch.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LogRecorder.h"
#include "track/BarrierController.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {
// Plays a real run frame by frame on the laid track and checks what each contact does to the run
// state kept in Modules and the hero. Most tests take one path: Encounter waits for a fitting
// barrier and hides those before it, GoToLane lines the runner up, and Until steps frames until
// the contact shows. The track comes towards the runner, so a barrier's z falls as it nears and
// turns negative once it has passed. A snapshot is a copy of one moment, so tests take a new one
// after frames have run. The last test skips the track's barriers and feeds hand-made triggers to
// the pickup dispatch.
class Collisions : public RunningGame {
 protected:
  nlohmann::json Snap(const char* section) { return StateSnapshot::Take(world)[section]; }
  nlohmann::json Runner() { return Snap("runner"); }
  nlohmann::json Registry() { return Snap("modules"); }

  // Null when there is no main camera or it carries no TerrainController. Barriers and JoinAhead
  // use the result unchecked, so they need a run that has already started.
  static TerrainController* Track() {
    Camera* camera = Camera::main();
    return camera ? camera->GetComponent<TerrainController>() : nullptr;
  }

  // Every shown barrier of the laid segments whose contents are in place.
  static std::vector<GameObject*> Barriers() {
    std::vector<GameObject*> list;
    for (const TerrainInformation* seg : Track()->listShowTerrain) {
      // A segment with startReset set is passed over, so its barriers are neither hidden nor
      // chosen until the flag clears. This is why callers scan again every frame instead of
      // keeping one list.
      if (seg->startReset) continue;
      // Pointers let one loop walk both lists without copying them. A barrier hidden by an earlier
      // ClearBefore is inactive and so drops out of later scans.
      for (const std::vector<GameObject*>* group : {&seg->listDisplays, &seg->listInsteads})
        for (GameObject* object : *group)
          if (object->activeSelf() && object->GetComponent<BarrierController>())
            list.push_back(object);
    }
    return list;
  }
  // The length is centred on the object's position: a barrier at z 30 with length 20 reaches from
  // 20 to 40.
  static float NearEnd(GameObject* b) {
    return b->transform->position().z - 0.5f * b->GetComponent<BarrierController>()->lengthBarrier;
  }
  // Below zero the whole barrier lies behind z 0, which the tests read as passed.
  static float FarEnd(GameObject* b) {
    return b->transform->position().z + 0.5f * b->GetComponent<BarrierController>()->lengthBarrier;
  }
  // The nearest place ahead where one laid segment ends and the next begins.
  static float JoinAhead() {
    // Stays the result when no segment ends ahead, so a check for a near join fails instead of
    // matching by accident.
    float nearest = 1e9f;
    for (const TerrainInformation* seg : Track()->listShowTerrain) {
      float end = seg->transform->position().z + 0.5f * seg->lengthTerrain;
      if (end > 0) nearest = std::min(nearest, end);
    }
    return nearest;
  }
  // Lanes lie 5 apart, so x -5, 0 and 5 give lanes -1, 0 and 1; rounding absorbs a small offset
  // from the lane's middle.
  static int LaneOf(GameObject* b) { return Mathf::RoundToInt(b->transform->position().x / 5); }

  // Hides every shown barrier except keep whose near end lies before z.
  static void ClearBefore(float z, GameObject* keep = nullptr) {
    // Barriers returns its own vector, so hiding objects does not disturb the loop. Only the near
    // end counts: a barrier that begins before z and reaches far beyond it is hidden too, as are
    // those already behind.
    for (GameObject* b : Barriers())
      if (b != keep && NearEnd(b) < z) b->SetActive(false);
  }

  // Waits for the track to lay a barrier of the kind with its near end at least minZ ahead, then
  // hides every other barrier up to its far end: the runner meets that one alone.
  GameObject* Encounter(const std::string& kind, float minZ,
                        const std::function<bool(GameObject*)>& fits = nullptr) {
    // At 60 frames a second this waits up to 50 seconds for the track to lay a match.
    for (int i = 0; i < 3000; ++i) {
      // Clearing first in each pass keeps the runner from hitting something while it waits. It
      // also removes barriers of the wanted kind that are already closer than minZ, so the caller
      // gets the full distance to prepare.
      ClearBefore(minZ);
      GameObject* best = nullptr;
      for (GameObject* b : Barriers())
        if (b->name == kind && NearEnd(b) >= minZ && (!fits || fits(b)) &&
            (!best || NearEnd(b) < NearEnd(best)))
          best = b;
      // The margin of 1 also takes barriers that start right behind the chosen one, in every lane.
      // What lies farther on still stands, so a test that runs on for long has to clear again.
      if (best) {
        ClearBefore(FarEnd(best) + 1, best);
        return best;
      }
      Frame();
    }
    // ADD_FAILURE does not leave the function, hence the null result; callers assert on the
    // pointer before they use it.
    ADD_FAILURE() << "no " << kind << " came";
    return nullptr;
  }

  // From the runner's lane to the given one.
  void GoToLane(int lane) {
    // Two swipes cover the widest change, from lane -1 to 1. The half second after each lets the
    // move proceed before the lane is read again.
    for (int i = 0; i < 2 && hero().numberLaneOld != lane; ++i) {
      Swipe(lane < hero().numberLaneOld ? "left" : "right");
      Seconds(0.5f);
    }
    // A failed ASSERT returns from this helper only; the calling test goes on unless it wraps the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(hero().numberLaneOld, lane);
  }

  // Frames until the condition holds, at most the given seconds; false if it never did.
  bool Until(float seconds, const std::function<bool()>& condition) {
    // The condition is tested before each frame, so one that already holds costs no frame. After
    // the last frame it is evaluated again, possibly twice, so side effects inside it, such as
    // clearing the way, must bear repeating.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (condition()) return true;
      Frame();
    }
    if (!condition())
      ADD_FAILURE() << "status " << static_cast<int>(Modules::statusGame) << " cause "
                    << Modules::causeEndRun << " at " << at().x << "," << at().y;
    return condition();
  }

  // Runs into the next hurdle and waits for the save-me offer.
  void CrashAndWaitForTheOffer() {
    // A near end at least 40 ahead leaves room for the lane change before the hurdle arrives.
    GameObject* hurdle = Encounter("Hurdle", 40);
    ASSERT_TRUE(hurdle);
    GoToLane(LaneOf(hurdle));
    ASSERT_TRUE(Until(10, [] { return Modules::statusGame == StatusGame::over; }));
    ASSERT_FALSE(Modules::mesSaveMeBox->activeSelf()) << "the offer comes a second later";
    // The delay is one second; the 0.2 on top is slack, so an offer that comes clearly late still
    // fails.
    ASSERT_TRUE(Until(1.2f, [] { return Modules::mesSaveMeBox->activeSelf(); }));
  }
  static MessageSaveMe& Offer() { return *Modules::mesSaveMeBox->GetComponent<MessageSaveMe>(); }

  // The pursuer at its far place, as five seconds into a run; the way stays clear meanwhile.
  void PursuerFar() {
    // In these tests distanceEnemy is 2 for far, 1 for near and 0 for caught. The way is cleared
    // inside the condition, so on every frame, because a stumble on the way would bring the
    // pursuer near and spoil the start.
    ASSERT_TRUE(Until(6, [&] {
      ClearBefore(60);
      return Modules::distanceEnemy == 2;
    }));
  }
};

TEST_F(Collisions, RunningIntoAHurdleWithoutJumpingIsAFrontCrash) {
  GameObject* hurdle = Encounter("Hurdle", 40);
  ASSERT_TRUE(hurdle);
  GoToLane(LaneOf(hurdle));
  // Waits for any status other than play, not for over itself, so a run that ends in another state
  // is reported by the expectations below and not as a timeout.
  ASSERT_TRUE(Until(10, [] { return Modules::statusGame != StatusGame::play; }));
  nlohmann::json runner = Runner(), registry = Registry();
  EXPECT_EQ(registry["statusGame"], static_cast<int>(StatusGame::over));
  EXPECT_EQ(registry["causeEndRun"], "crashFront");
  EXPECT_EQ(runner["typeCollider"], static_cast<int>(TypeCollider::front));
  EXPECT_EQ(runner["statusHero"], static_cast<int>(StatusHero::fallA));
  EXPECT_EQ(runner["mesAniRunNow"], static_cast<int>(TypeAniRun::dieFront));
  EXPECT_EQ(runner["clipPlaying"], hero().aniDieFront->name);
}

TEST_F(Collisions, SwipeIntoATrainsSideStumblesAndASecondStumbleIsACatch) {
  // Starting from 2 makes the first stumble cost one step, to 1. Starting from 1 it would already
  // be the catch.
  ASSERT_NO_FATAL_FAILURE(PursuerFar());
  GameObject* train = Encounter("Train", 50);
  ASSERT_TRUE(train);
  // Picks a lane next to the train: the left one for a train in the middle, the middle one for a
  // train on either edge. One swipe then reaches its side.
  int lane = LaneOf(train) == 0 ? -1 : 0;
  GoToLane(lane);
  // Alongside the wagon's body (past its ramp, if it has one).
  ASSERT_TRUE(Until(10, [&] { return FarEnd(train) < 15; }));
  // The far end must still be well ahead, or the train would have gone by before the sideways move
  // reached it.
  ASSERT_GT(FarEnd(train), 8);
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  Swipe(LaneOf(train) < lane ? "left" : "right");
  ASSERT_TRUE(Until(1, [&] { return hero().mesStartBack; }));
  nlohmann::json runner = Runner(), registry = Registry();
  EXPECT_EQ(registry["statusGame"], static_cast<int>(StatusGame::play));
  // One step down from the 2 that PursuerFar waited for.
  EXPECT_EQ(registry["distanceEnemy"], 1);
  EXPECT_EQ(registry["speedAddMoreUse"], Modules::speedSlowCollider) << "the track stops";
  EXPECT_EQ(runner["typeCollider"],
            static_cast<int>(LaneOf(train) < lane ? TypeCollider::left : TypeCollider::right));
  // False while the bounce is under way; the wait below needs it to turn true again.
  EXPECT_FALSE(runner["doneBackHero"]);
  // Back in its own lane, at full speed again.
  ASSERT_TRUE(Until(1, [&] { return hero().doneBackHero; }));
  EXPECT_NEAR(at().x, lane * 5.0f, 1e-3);
  EXPECT_EQ(Registry()["speedAddMoreUse"], 1);
  // A second stumble before the pursuer has dropped back is a catch.
  GameObject* second = Encounter("Train", 30, [&](GameObject* b) { return LaneOf(b) != lane; });
  ASSERT_TRUE(second);
  ASSERT_TRUE(Until(10, [&] { return FarEnd(second) < 15; }));
  ASSERT_EQ(Modules::distanceEnemy, 1) << "still within timeFarEnemy of the first";
  Swipe(LaneOf(second) < lane ? "left" : "right");
  ASSERT_TRUE(Until(1, [] { return Modules::statusGame == StatusGame::over; }));
  registry = Registry();
  EXPECT_EQ(registry["causeEndRun"], "policeCatch");
  // The two stumbles took the distance from 2 to 1 and then to 0, and 0 ends the run.
  EXPECT_EQ(registry["distanceEnemy"], 0);
  EXPECT_EQ(Runner()["statusHero"], static_cast<int>(StatusHero::fallC));
}

TEST_F(Collisions, ASlowingHeapHoldsTheRunnerUpBrieflyWithoutABounce) {
  ASSERT_NO_FATAL_FAILURE(PursuerFar());
  GameObject* heap = Encounter("Slow", 40);
  ASSERT_TRUE(heap);
  GoToLane(LaneOf(heap));
  // The normal factor is 1, so any value below it is the first sign of the heap.
  ASSERT_TRUE(Until(10, [] { return Modules::speedAddMoreUse < 1; }));
  nlohmann::json runner = Runner();
  EXPECT_EQ(runner["typeCollider"], static_cast<int>(TypeCollider::slower));
  EXPECT_TRUE(runner["doneBackHero"]) << "no bounce-back";
  EXPECT_EQ(Registry()["distanceEnemy"], 1);
  ASSERT_TRUE(Until(1, [] { return Modules::speedAddMoreUse == 1; })) << "the track moves on";
  EXPECT_EQ(Registry()["statusGame"], static_cast<int>(StatusGame::play));
}

TEST_F(Collisions, RollUnderAnOverheadBarPasses) {
  GameObject* bar = Encounter("Bar", 40);
  ASSERT_TRUE(bar);
  GoToLane(LaneOf(bar));
  // The swipe comes 9 units early so that the roll is already under way when the bar reaches the
  // runner.
  ASSERT_TRUE(Until(10, [&] { return NearEnd(bar) < 9; }));
  Swipe("down");
  bool rolledThrough = false;
  ASSERT_TRUE(Until(2, [&] {
    // Sampled only while the bar spans z 0, where the runner is. One frame of rolling there is
    // enough, since the roll may end before the bar is fully past.
    if (NearEnd(bar) < 0 && FarEnd(bar) > 0) rolledThrough = rolledThrough || hero().isDown;
    return FarEnd(bar) < -2;
  }));
  EXPECT_TRUE(rolledThrough);
  EXPECT_EQ(Registry()["statusGame"], static_cast<int>(StatusGame::play));
}

TEST_F(Collisions, JumpOntoATrainRoofAndRunAlongIt) {
  // A train with a ramp would lift the runner without a jump, so only one without a Ramp child
  // will do.
  GameObject* train =
      Encounter("Train", 50, [](GameObject* b) { return !b->transform->Find("Ramp"); });
  ASSERT_TRUE(train);
  GoToLane(LaneOf(train));
  ASSERT_TRUE(Until(10, [&] { return NearEnd(train) < 14; }));
  Swipe("up");
  bool onRoof = false;
  ASSERT_TRUE(Until(3, [&] {
    // The last two units of the roof are left out. Height alone would prove little, since the
    // jump's own arc may pass 4, so the jump must be done and no fall running as well.
    if (NearEnd(train) < 0 && FarEnd(train) > 2)
      onRoof = onRoof || (at().y > 4 && !hero().checkFalling && hero().doneJumpHero);
    // Stopping on a change of status too lets a crash show up in the check below instead of as a
    // timeout.
    return FarEnd(train) < -3 || Modules::statusGame != StatusGame::play;
  }));
  EXPECT_EQ(Registry()["statusGame"], static_cast<int>(StatusGame::play));
  EXPECT_TRUE(onRoof) << "landed on the roof and ran along it";
}

TEST_F(Collisions, ARampCarriesTheRunnerUpOntoTheRoof) {
  GameObject* train =
      Encounter("Train", 50, [](GameObject* b) { return b->transform->Find("Ramp") != nullptr; });
  ASSERT_TRUE(train);
  GoToLane(LaneOf(train));
  // The peak is kept over all frames because the runner may be down again by the time the train
  // has passed. No swipe is made, so the height cannot come from a jump.
  float highest = 0;
  ASSERT_TRUE(Until(10, [&] {
    highest = std::max(highest, at().y);
    return FarEnd(train) < -3 || Modules::statusGame != StatusGame::play;
  }));
  EXPECT_EQ(Registry()["statusGame"], static_cast<int>(StatusGame::play));
  EXPECT_GT(highest, 4);
}

// The parameter is the edge lane, -1 or 1; the one test body mirrors its directions and positions
// from it.
class EdgeWall : public Collisions, public ::testing::WithParamInterface<int> {};

TEST_P(EdgeWall, AnOutwardSwipeOnAnEdgeLaneBouncesBackFromTheWall) {
  const int lane = GetParam();
  const char* outward = lane < 0 ? "left" : "right";
  ASSERT_NO_FATAL_FAILURE(PursuerFar());
  GoToLane(lane);
  ClearBefore(80);
  // Timed so the runner meets the wall where two segments join, each with its own piece of wall.
  ASSERT_TRUE(Until(5, [&] {
    ClearBefore(80);
    // The window is one unit wide; a track that moved farther than that in a single frame could
    // step over it.
    float join = JoinAhead();
    return join > 6.5f && join < 7.5f;
  }));
  Swipe(outward);
  Frames(6);
  Swipe(outward);  // queued while the first runs: replayed from the edge lane, it is dropped
  ASSERT_TRUE(Until(1, [&] { return hero().mesStartBack; }));
  nlohmann::json runner = Runner();
  EXPECT_EQ(runner["typeCollider"],
            static_cast<int>(lane < 0 ? TypeCollider::left : TypeCollider::right));
  // Multiplying by the lane mirrors the left side: x -7 on lane -1 becomes 7, so one pair of
  // bounds serves both edges. They say that the contact happened outside the edge lane's middle at
  // 5, but before a full lane's width.
  float x = lane * runner["position"][0].get<float>();
  EXPECT_GT(x, 5);
  EXPECT_LT(x, 10);
  // Long enough for the bounce to finish and for the second swipe to show any effect it has.
  Seconds(1.5f);
  ClearBefore(80);
  runner = Runner();
  EXPECT_EQ(Registry()["statusGame"], static_cast<int>(StatusGame::play)) << Modules::causeEndRun;
  EXPECT_NEAR(runner["position"][0].get<float>(), 5 * lane, 1e-3);
  EXPECT_EQ(runner["numberLaneOld"], lane);
  // Exactly one stumble was counted, from 2 to 1. A second one, from the queued swipe, would have
  // been a catch.
  EXPECT_EQ(Registry()["distanceEnemy"], 1);
}

// With no name generator the cases are named by index: 0 is the left edge, 1 the right.
INSTANTIATE_TEST_SUITE_P(BothEdges, EdgeWall, ::testing::Values(-1, 1));

TEST_F(Collisions, ACrashOffersSaveMeAndARevivalCostsTheSavedKeys) {
  // Three keys at a first price of 1 leave 2, the figure expected below both in memory and in the
  // save.
  Modules::totalKey = 3;
  ASSERT_NO_FATAL_FAILURE(CrashAndWaitForTheOffer());
  EXPECT_TRUE(Offer().mesShow);
  EXPECT_EQ(Offer().textKey->text, "1");
  EXPECT_EQ(Offer().totalTextKey->text, "3");
  Offer().ButtonSaveMeClick();
  // Taken without a frame in between, so the click itself must have paid and revived.
  nlohmann::json registry = Registry();
  EXPECT_EQ(registry["statusGame"], static_cast<int>(StatusGame::play));
  EXPECT_EQ(registry["totalKey"], 2);
  EXPECT_EQ(Snap("saved")["keys"]["SaveKey"]["stored"], "2") << "the price is saved at once";
  EXPECT_EQ(registry["distanceEnemy"], 2);
  EXPECT_EQ(registry["timeSaveMe"], 1);
  EXPECT_FALSE(Modules::runSettled);
  // Back on the middle lane with the way ahead cleared for rangeReborn x speedGame.
  nlohmann::json runner = Runner();
  EXPECT_EQ(runner["numberLaneOld"], 0);
  EXPECT_EQ(runner["statusHero"], static_cast<int>(StatusHero::run));
  float cleared = Modules::rangeReborn * Modules::speedGame;
  // The limit has 5 units of tolerance at both ends. If the product were 60, a barrier from 50 to
  // 70 would fail the test, while one starting at 56 would not.
  for (GameObject* b : Barriers())
    if (NearEnd(b) < cleared - 5 && FarEnd(b) > -5)
      ADD_FAILURE() << b->name << " left at z " << NearEnd(b) << " within " << cleared;
  Seconds(0.5f);
  EXPECT_FALSE(Modules::mesSaveMeBox->activeSelf());
  // The next revival of the run costs 2.
  EXPECT_EQ(Modules::SaveMePrice(), 2);
}

TEST_F(Collisions, EachCrashKindHasItsPostureClipAndOfferDelay) {
  OpenRoad();
  struct Case {
    TypeFalling kind;
    StatusHero posture;
    TypeAniRun clip;
    float offerAfter;
    bool crackedScreen;
  };
  const Case cases[] = {
      {TypeFalling::front, StatusHero::fallA, TypeAniRun::dieFront, 1, false},
      {TypeFalling::back, StatusHero::fallA, TypeAniRun::dieBack, 1, false},
      {TypeFalling::backScene, StatusHero::fallB, TypeAniRun::dieBackScene, 2, true},
      {TypeFalling::policeCatch, StatusHero::fallC, TypeAniRun::dieCatch, 3, false},
  };
  // The price rises with each revival in a run, so four of them need a large stock; too few keys
  // would leave a later case without its revival.
  Modules::totalKey = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Calls the crash handler directly, so each kind can be tried without a barrier that causes
    // it.
    hero().ColliderWithBarrier(c.kind);
    nlohmann::json runner = Runner();
    EXPECT_EQ(runner["statusHero"], static_cast<int>(c.posture));
    EXPECT_EQ(runner["mesAniRunNow"], static_cast<int>(c.clip));
    EXPECT_EQ(Registry()["statusGame"], static_cast<int>(StatusGame::over));
    // Looks a tenth of a second before and after the due time: for a delay of 2 the box must be
    // hidden at 1.9 and shown at 2.1.
    Seconds(c.offerAfter - 0.1f);
    EXPECT_FALSE(Modules::mesSaveMeBox->activeSelf());
    EXPECT_EQ(Modules::panelCrackGlass->activeSelf(), c.crackedScreen) << "once the clip is done";
    Seconds(0.2f);
    ASSERT_TRUE(Modules::mesSaveMeBox->activeSelf());
    Offer().ButtonSaveMeClick();
    EXPECT_FALSE(Modules::panelCrackGlass->activeSelf()) << "a revival takes the cracks away";
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
    Seconds(0.5f);
  }
}

TEST_F(Collisions, ADeclinedOrUnaffordableOfferEndsTheRun) {
  struct Case {
    const char* name;
    int keys;
    std::function<void(MessageSaveMe&)> answer;
  };
  // Three ways to leave the offer without paying. The lambdas that step frames capture the
  // fixture; an ASSERT inside one leaves only that lambda.
  const Case cases[] = {
      {"runs out", 5, [this](MessageSaveMe& m) { Seconds(static_cast<float>(m.timeCooldown)); }},
      {"tap outside", 5, [](MessageSaveMe& m) { m.PanelOutsideClick(); }},
      {"too few keys, then cancel", 0,
       [this](MessageSaveMe& m) {
         m.ButtonSaveMeClick();
         ASSERT_TRUE(Modules::mesNotEnoughKey->activeSelf()) << "the keys lack: it says so";
         Modules::mesNotEnoughKey->SendMessage("ButtonCancel");
         Frames(20);  // the offer's box has closed
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Modules::bonusFirst = 1;  // straight to the settlement
    // Set anew for each case, so the check that nothing was paid compares with this case's own
    // number.
    Modules::totalKey = c.keys;
    ASSERT_NO_FATAL_FAILURE(CrashAndWaitForTheOffer());
    c.answer(Offer());
    Frame();
    EXPECT_TRUE(Modules::runSettled);
    EXPECT_EQ(Modules::totalKey, c.keys) << "nothing paid";
    EXPECT_FALSE(Modules::mesSaveMeBox->activeSelf());
    // The next run starts by itself from the end-of-run panel.
    GameObject::Find("RunEndPanel")->SendMessage("ButtonPlayClick");
    // The next case looks for a hurdle again, which needs a live run with its track laid.
    ASSERT_NO_FATAL_FAILURE(WaitForTheRun());
    Frames(30);
  }
}

TEST_F(Collisions, AStumbleRestartsTheWaitForThePursuerToDropBack) {
  OpenRoad();
  ASSERT_NO_FATAL_FAILURE(PursuerFar());
  Modules::distanceEnemy = 2;
  // With the restart as second 0, its step would come at about 5 and the stumble at 1 moves it to
  // about 6. The checks at 5.5 and 6.5 fall on either side of the new time.
  hero().ReStart();  // as after a revival: its own step back is due in timeFarEnemy seconds
  Seconds(1);
  hero().ColliderObjectSlowSpeed();
  ASSERT_EQ(Modules::distanceEnemy, 1);
  Seconds(4.5f);  // the restart's step would have come by now
  EXPECT_EQ(Modules::distanceEnemy, 1);
  Seconds(1);
  EXPECT_EQ(Modules::distanceEnemy, 2) << "timeFarEnemy after the stumble";
}

TEST_F(Collisions, StumbleRulesByState) {
  OpenRoad();
  struct Case {
    const char* name;
    int distance;
    const char* guide;
    bool board;
    int distanceAfter;
    StatusGame statusAfter;
  };
  const Case cases[] = {
      {"far", 2, "NO", false, 1, StatusGame::play},
      {"near: caught", 1, "NO", false, 0, StatusGame::over},
      {"near on a board: the board goes", 1, "NO", true, 2, StatusGame::play},
      {"tutorial: nothing", 1, "YES", false, 1, StatusGame::play},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case sets the whole state again, because the one before may have ended the run,
    // stopped the track or moved the pursuer.
    Modules::statusGame = StatusGame::play;
    Modules::distanceEnemy = c.distance;
    Modules::gameGuide = c.guide;
    Modules::speedAddMoreUse = 1;
    if (c.board) {
      // Gives UseSkis a board to use.
      Modules::totalSkis = 1;
      hero().UseSkis();
      ASSERT_TRUE(Modules::useSkis);
    }
    hero().ColliderObjectSlowSpeed();
    EXPECT_EQ(Modules::distanceEnemy, c.distanceAfter);
    EXPECT_EQ(Modules::statusGame, c.statusAfter);
    if (c.board) Seconds(0.5f);  // the board ends with its timer panel
    EXPECT_FALSE(Modules::useSkis);
    // Only the first case expects a stopped track: it ends at distance 1 with the guide off. The
    // tutorial case also ends at 1 but must keep its speed, hence the look at the guide's first
    // letter.
    EXPECT_EQ(Modules::speedAddMoreUse, c.distanceAfter == 1 && c.guide[0] == 'N' ? 0 : 1);
  }
}

TEST_F(Collisions, AWornBoardBreaksInsteadOfACrashAndClearsTheWay) {
  GameObject* hurdle = Encounter("Hurdle", 40);
  ASSERT_TRUE(hurdle);
  GoToLane(LaneOf(hurdle));
  hero().UseSkis();  // the board ends through its timer panel
  ASSERT_TRUE(Modules::useSkis);
  // Ends on either outcome, the board gone or the run over, so a crash despite the board is named
  // by the status check.
  ASSERT_TRUE(
      Until(10, [] { return !Modules::useSkis || Modules::statusGame != StatusGame::play; }));
  nlohmann::json registry = Registry();
  EXPECT_EQ(registry["statusGame"], static_cast<int>(StatusGame::play));
  EXPECT_EQ(registry["distanceEnemy"], 2);
  EXPECT_FALSE(hurdle->activeSelf()) << "cleared with everything within reach";
  float cleared = Modules::rangeReborn * Modules::speedGame;
  // Barriers wholly behind z 0 do not count, and the last 5 units of the range are tolerance.
  for (GameObject* b : Barriers())
    if (NearEnd(b) < cleared - 5 && FarEnd(b) > 0) ADD_FAILURE() << b->name << " still stands";
  EXPECT_EQ(Modules::GetChildGameObject(Modules::mainCharacter.Get(), "Skis"), nullptr);

  // The board protects once: the next hurdle is a crash.
  GameObject* next = Encounter("Hurdle", 40);
  ASSERT_TRUE(next);
  GoToLane(LaneOf(next));
  ASSERT_TRUE(Until(10, [] { return Modules::statusGame == StatusGame::over; }));
  EXPECT_EQ(Modules::causeEndRun, "crashFront");
}

TEST_F(Collisions, ABoardRidesTheEdgeWallAndComesBackWithoutAStumble) {
  ASSERT_NO_FATAL_FAILURE(PursuerFar());
  GoToLane(-1);
  ClearBefore(80);
  // Only the flag is set, without UseSkis, so this test starts no timer that could take the board
  // away during the ride.
  Modules::useSkis = true;
  Swipe("left");
  ASSERT_TRUE(Until(1, [&] { return hero().handleJumpSkisWall != 0; }));
  nlohmann::json runner = Runner();
  // It is 0 with no wall ride; the left wall gives 1.
  EXPECT_EQ(runner["handleJumpSkisWall"], 1);
  EXPECT_EQ(runner["mesAniRunNow"], static_cast<int>(TypeAniRun::wallLeftSkis));
  EXPECT_TRUE(runner["mesStartJump"]) << "up the wall";
  // At the apex it bounces back at half speed, and no stumble was counted.
  ASSERT_TRUE(Until(2, [&] { return hero().mesStartBack; }));
  EXPECT_EQ(Runner()["speedBack"], hero().numSpeedAct * hero().speedMoveBack * 0.5f);
  // Both the sideways return and the jump must be over before position and distance are judged.
  // Clearing on every frame keeps new barriers from causing a stumble of their own.
  ASSERT_TRUE(Until(3, [&] {
    ClearBefore(80);
    return hero().doneBackHero && hero().doneJumpHero;
  }));
  EXPECT_NEAR(at().x, -5, 1e-3);
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_TRUE(Modules::useSkis);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(Collisions, ATunnelRoofForbidsTheHeadStartAndItsEndAllowsItAgain) {
  OpenRoad();
  // Looks straight up from the hero's ray point; a hit on something not named Ceiling counts as no
  // ceiling.
  auto ceilingAbove = [&] {
    RaycastHit hit;
    return Physics::Raycast(hero().pointCheckRay->transform->position(), Vector3::up(), hit) &&
           hit.collider->gameObject->name == "Ceiling";
  };
  ASSERT_TRUE(Until(90, ceilingAbove));
  // The flag may follow the ceiling with a delay; 0.6 seconds is allowed on entering and again on
  // leaving.
  Seconds(0.6f);
  EXPECT_FALSE(Registry()["allowUseHoverbike"]);
  ASSERT_TRUE(Until(30, [&] { return !ceilingAbove(); }));
  ASSERT_TRUE(Until(0.6f, [] { return Modules::allowUseHoverbike; }));
}
}  // namespace

namespace {
using PickupTriggers = RunningGame;

TEST_F(PickupTriggers, EachKindGoesToItsHandlerAndKindsWithoutOneAreLoggedOnce) {
  OpenRoad();
  std::vector<TypeItems> applied;
  // Replaces the reader so that an object's name decides its kind. Returning false means the
  // object is no pickup and must be left alone; any name not listed counts as a coin.
  PickupDispatch::readPickup = [](GameObject& object, PickupTouch& touch) {
    const std::string& n = object.name;
    if (n == "Wall") return false;
    touch.kind = n == "Key"           ? TypeItems::key
                 : n == "Trampoline"  ? TypeItems::trampoline
                 : n == "StartTunnel" ? TypeItems::startTunner
                                      : TypeItems::coin;
    touch.pulledByMagnet = n == "PulledCoin";
    return true;
  };
  int resets = 0;
  PickupDispatch::resetPickup = [&](GameObject&) { ++resets; };
  auto record = [&](HeroController&, TypeItems kind, float) { applied.push_back(kind); };
  PickupDispatch::SetHandler(TypeItems::coin, record);
  PickupDispatch::SetHandler(TypeItems::trampoline, record);
  // A null handler stands for a kind that can be picked up but has no effect to apply.
  PickupDispatch::SetHandler(TypeItems::key, nullptr);  // a kind whose effect has not landed
  // Hands the trigger straight to the hero's callback, so the outcome does not depend on a physics
  // step finding the overlap.
  auto touch = [&](const char* name, Vector3 at) {
    GameObject* object = GameObject::Create(name);
    object->transform->SetPosition(at);
    auto* box = object->AddComponent<BoxCollider>();
    box->isTrigger = true;
    hero().OnTriggerEnter(*box);
    return object;
  };
  LogRecorder log;
  GameObject* coin = touch("Coin", {0, 1, 3});
  GameObject* pulled = touch("PulledCoin", {0, 1, 3});
  GameObject* key = touch("Key", {0, 1, 3});
  touch("Key", {0, 1, 3});
  GameObject* wall = touch("Wall", {0, 1, 3});
  // Set to true first, so that the tunnel start is seen to turn it off.
  Modules::allowUseHoverbike = true;
  GameObject* tunnel = touch("StartTunnel", {0, 3, 2});
  GameObject* trampoline = touch("Trampoline", {0, 0.2f, 2});
  // Seven touches reach only two handler calls: the pulled coin, the keys, the wall and the tunnel
  // start must not show up here.
  EXPECT_EQ(applied, (std::vector<TypeItems>{TypeItems::coin, TypeItems::trampoline}));
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_TRUE(pulled->activeSelf()) << "the magnet takes it";
  EXPECT_FALSE(key->activeSelf()) << "taken, though nothing applies it yet";
  EXPECT_TRUE(wall->activeSelf());
  EXPECT_TRUE(tunnel->activeSelf());
  EXPECT_FALSE(Modules::allowUseHoverbike);
  EXPECT_TRUE(trampoline->activeSelf()) << "a trampoline stays for the runner to use";
  EXPECT_NEAR(at().z, 2, 1e-3) << "moved onto the trampoline";
  EXPECT_EQ(resets, 4);  // coin, two keys, trampoline
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "the kind without a handler, told once";
}
}  // namespace
