// Barriers on their own: the appearance roll with its stand-in, the run states that clear the track
// around the runner, the motion of trains within reach, hiding far behind, the horn and lights.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "state/Modules.h"
#include "track/BarrierController.h"
#include "track/TerrainController.h"

namespace {
// Puts each test into a playing run outside the tutorial, at game speed 1, with a runner object
// registered as the main character. Tests change the Modules state from there and place barriers
// by their near end.
class Barriers : public ::testing::Test {
 protected:
  std::unique_ptr<World> world = std::make_unique<World>();
  GameObject* runner = nullptr;

  // The shared state is fresh (the test main resets it).
  void SetUp() override {
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = 1;
    runner = GameObject::Create("Runner");
    Modules::mainCharacter = runner;
    // A fixed seed keeps the random rolls the same from one run to the next.
    Random::InitState(7);
  }
  // A barrier of the given length with its near end at z, lights below it.
  BarrierController* Make(float z, float length, float speedMove = 0, float x = 0) {
    GameObject* o = GameObject::Create("Barrier");
    // The object's position is the middle of the barrier: a near end at 50 and a length of 12 put
    // it at z 56. NearEnd undoes the same shift.
    o->transform->localPosition = {x, 0, z + length * 0.5f};
    auto* b = o->AddComponent<BarrierController>();
    b->lengthBarrier = length;
    b->speedMove = speedMove;
    GameObject* lights = GameObject::Create("Lights", o->transform);
    b->listLights = lights;
    return b;
  }
  float NearEnd(const BarrierController* b) {
    return b->transform->position().z - 0.5f * b->lengthBarrier;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Frame(0.02f);  // one physics step a frame
  }
};

// Each case sets the run state, lays one new barrier and looks at it straight after CallStart. No
// frame is stepped, so barriers left over from earlier cases do not move or matter.
TEST_F(Barriers, AppearanceByRunStateTutorialAndFlight) {
  struct Case {
    const char* what;
    StatusGame status;
    bool tutorial, useBonus, rocket;
    float nearEnd, length;
    bool shown;
    float speedMove = 0;
  };
  const Case cases[] = {
      {"play, at the runner", StatusGame::play, false, false, false, 0, 3, true},
      {"tutorial", StatusGame::play, true, false, false, 80, 12, false},
      {"menu, within 30", StatusGame::menu, false, false, false, 30, 3, false},
      {"menu, beyond 30", StatusGame::menu, false, false, false, 31, 3, true},
      {"run start, within 30", StatusGame::start, false, false, false, 10, 12, false},
      {"after a flight, beyond 30", StatusGame::flyScene, false, false, false, 40, 12, true},
      {"bonus road on", StatusGame::bonusEffect, false, true, false, 5, 3, true},
      {"bonus effect, road off", StatusGame::bonusEffect, false, false, false, 5, 3, false},
      {"game over", StatusGame::over, false, false, false, 80, 12, false},
      {"rocket, short barrier", StatusGame::play, false, false, true, 50, 3, false},
      {"rocket, 12-unit train", StatusGame::play, false, false, true, 50, 12, true},
      // At 40 units a second, a train driving 0.5 a step (25 a second) meets the runner from 48.75
      // as soon as still track from 30.
      {"menu, train driving in, within its stretch", StatusGame::menu, false, false, false, 48, 20,
       false, -0.5f},
      {"menu, train driving in, beyond its stretch", StatusGame::menu, false, false, false, 49, 20,
       true, -0.5f},
  };
  GameObject* camera = GameObject::Create("MainCamera");
  camera->AddComponent<Camera>();
  // The two driving-train cases depend on this speed. Still track 30 units away arrives in 30 / 40
  // = 0.75 s, in which the train covers 25 * 0.75 = 18.75 units, so its limit is 30 + 18.75 =
  // 48.75: a near end at 48 is hidden, one at 49 is shown.
  camera->AddComponent<TerrainController>()->numEditSpeed = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Modules::statusGame = c.status;
    Modules::gameGuide = c.tutorial ? "YES" : "NO";
    Modules::useBonus = c.useBonus;
    Modules::useRocket = c.rocket;
    BarrierController* b = Make(c.nearEnd, c.length, c.speedMove);
    b->CallStart();
    EXPECT_EQ(b->gameObject->activeSelf(), c.shown);
    EXPECT_EQ(b->startNow, c.shown);
  }
}

TEST_F(Barriers, FailedRollShowsTheStandInEveryLaying) {
  BarrierController* train = Make(50, 12);
  // At 0 the roll fails each time, so the result does not hang on the seed.
  train->percentShow = 0;
  GameObject* hurdle = GameObject::Create("Hurdle");
  auto* standIn = hurdle->AddComponent<BarrierController>();
  standIn->lengthBarrier = 1;
  train->objectOther = hurdle;
  for (int laying = 0; laying < 5; ++laying) {
    // Both objects are put back to the opposite of what is expected, so each of the five layings
    // has to make the swap again and cannot pass on the result of the one before.
    hurdle->SetActive(false);
    train->gameObject->SetActive(true);
    train->CallStart();
    EXPECT_FALSE(train->gameObject->activeSelf());
    EXPECT_TRUE(hurdle->activeSelf());
    EXPECT_TRUE(standIn->startNow) << "the stand-in is restarted as a barrier";
  }
  // Without a stand-in a failed roll leaves the place empty.
  BarrierController* lone = Make(50, 3);
  lone->percentShow = 0;
  lone->CallStart();
  EXPECT_FALSE(lone->gameObject->activeSelf());
}

TEST_F(Barriers, TrainGainsHalfAUnitAStepOnceWithinReach) {
  BarrierController* train = Make(100.5f, 20, -0.5f);
  train->CallStart();
  Steps(1);
  EXPECT_FLOAT_EQ(NearEnd(train), 100.5f) << "beyond 100 it stands";
  // With a length of 20 the middle lies 10 beyond the near end, hence the 10 added here. Exactly
  // 100 already counts as within reach.
  train->transform->SetPosition({0, 0, 100 + 10});  // near end at 100
  for (int step = 1; step <= 4; ++step) {
    Steps(1);
    // The near end goes 99.5, 99, 98.5, 98, which is where the next check starts from.
    EXPECT_NEAR(NearEnd(train), 100 - 0.5f * step, 1e-4f);
  }
  // At speed 1.5 the step becomes 0.5 * 1.5 = 0.75, taking the near end from 98 to 97.25.
  Modules::speedGame = 1.5f;
  Steps(1);
  EXPECT_NEAR(NearEnd(train), 98 - 0.75f, 1e-4f) << "scaled by the game speed, not by time";
  Modules::statusGame = StatusGame::pause;
  Steps(3);
  EXPECT_NEAR(NearEnd(train), 97.25f, 1e-4f) << "only while playing";
  // Back to playing first, so that only ResetBarrier can be what holds the train still.
  Modules::statusGame = StatusGame::play;
  train->ResetBarrier();
  Steps(3);
  EXPECT_NEAR(NearEnd(train), 97.25f, 1e-4f) << "a stopped barrier stays put";
}

TEST_F(Barriers, HidesItselfOnceFarBehind) {
  BarrierController* b = Make(0, 12);
  b->farMoreHide = 5;
  // Positions below are given as near end + 6, half the length of 12.
  b->CallStart();
  // Hidden when the near end is at or below -length - 10 - farMoreHide = -27.
  b->transform->SetPosition({0, 0, -26.9f + 6});
  Steps(1);
  EXPECT_TRUE(b->gameObject->activeSelf());
  // The limit itself already hides the barrier, while 0.1 short of it, above, did not.
  b->transform->SetPosition({0, 0, -27.0f + 6});
  Steps(1);
  EXPECT_FALSE(b->gameObject->activeSelf());
}

TEST_F(Barriers, HornInTheRunnersLaneAndHeightOncePerLaying) {
  struct Case {
    const char* what;
    Vector3 runner;
    int percentPlay;
    bool sounds;
  };
  // The values sit on either side of the limits: across, 4.9 sounds and 5 does not; in height, 6.9
  // sounds and 7 does not. The percentPlay of 100 or 0 takes chance out of the result.
  const Case cases[] = {
      {"same lane", {0, 0, 0}, 100, true},  {"4.9 across", {4.9f, 0, 0}, 100, true},
      {"next lane", {5, 0, 0}, 100, false}, {"6.9 above", {0, 6.9f, 0}, 100, true},
      {"7 above", {0, 7, 0}, 100, false},   {"never at percentPlay 0", {0, 0, 0}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runner->transform->SetPosition(c.runner);
    // A near end at 75 puts the object itself at z 80, so the first step is still too early for
    // the check.
    BarrierController* train = Make(75, 10);
    train->percentPlay = c.percentPlay;
    train->CallStart();
    GameObject* lights = train->listLights.Get();
    EXPECT_FALSE(lights->activeSelf()) << "lights are off at a laying";
    Steps(1);
    EXPECT_FALSE(train->statusPlay) << "the check waits until z is at or below 70";
    train->transform->SetPosition({0, 0, 70});
    Steps(1);
    // True in the silent cases too: statusPlay records that the check has been made, and the
    // lights tell whether the horn sounded.
    EXPECT_TRUE(train->statusPlay);
    EXPECT_EQ(lights->activeSelf(), c.sounds);
    // Once per laying: moving into the lane later does not sound it again.
    lights->SetActive(false);
    // This moves the runner into the lane in the cases that were out of reach. With the lights
    // switched off by hand, a second sounding would turn them on again and show.
    runner->transform->SetPosition({0, 0, 0});
    Steps(3);
    EXPECT_FALSE(lights->activeSelf());
    // The next laying checks again.
    train->transform->SetPosition({0, 0, 75});
    // CallStart is what clears statusPlay; without it the barrier would count as checked for good.
    train->CallStart();
    EXPECT_FALSE(train->statusPlay);
  }
}
}  // namespace
