// Launches and flights taken on the real track: the lane snap, the faster track and wider body,
// the climb, the time at the top, and the fall that ends the item and lands on the track.

#include <string>

#include "content/pickups/PickupObjects.h"
#include "engine/anim/Animation.h"
#include "engine/app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CurvedWorld.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"
#include "runner/PanelShowUseItem.h"
#include "state/Modules.h"
#include "tests/support/GameFixture.h"
#include "track/TerrainController.h"

namespace {
// Starts flights through the hero's RunFunctionItem, or by a real touch for the last balloon test,
// and steps frames until the runner is down again. A launch sets the item's flag in Modules, the
// animation family and the track's speed factor at once, while panels and landing need frames, so
// the tests check the first group right after the call and the second after stepping. The balloon
// differs: it switches the game status to flyScene until the touch-down.
class Flights : public RunningGame {
 protected:
  // Searches under the main character and gives null once the item's model is gone, so tests use
  // it to check both wearing and removal.
  GameObject* Model(const char* name) {
    return Modules::GetChildGameObject(Modules::mainCharacter.Get(), name);
  }
  // Frames until the runner stands on the track again (at most 20 s).
  bool UntilLanded() {
    for (int i = 0; i < 1200; ++i) {
      // Steps before it looks, so the state left by the launch call itself is never taken for a
      // landing.
      Frame();
      // The status check also keeps a balloon ride, which runs as flyScene, from counting as
      // landed.
      if (Modules::statusGame == StatusGame::play && hero().doneJumpHero && !hero().checkFalling &&
          !Modules::useRocket && !Modules::useCable && !Modules::useJumper)
        return true;
    }
    return false;
  }
  // The ground or a roof right under the runner's feet.
  bool StandsOnSomething() {
    RaycastHit hit;
    // The ray starts one unit above the feet so that ground level with them is still below its
    // origin. The limit of 1.3 therefore allows a gap of up to 0.3 under the feet.
    Vector3 from = at() + Vector3{0, 1, 0};
    return Physics::Raycast(from, Vector3::down(), hit) && from.y - hit.point.y < 1.3f;
  }
  float TopFor(float seconds) {
    // Returns the lowest height seen, so a single dip within the time shows. If no frame fits into
    // the time, the starting value of 1000 comes back.
    float lowest = 1000;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frame();
      lowest = std::min(lowest, at().y);
    }
    return lowest;
  }
};

// The flag is a pointer into Modules, so one test body can watch a different item's state for each
// case.
struct Flight {
  const char* name;
  TypeItems kind;
  bool* flag;
  const char* model;  // "" for the trampoline
  float speed;        // the track's speed factor in the air
  TypeAniRun family;
  TypeAniRun fall;
};

// The order matters to the test that picks entries by n % 3.
const Flight kFlights[] = {
    {"jetpack", TypeItems::jetpack, &Modules::useRocket, "Rocket", 2, TypeAniRun::runRocket,
     TypeAniRun::fallRocket},
    {"hoverbike", TypeItems::hoverbike, &Modules::useCable, "Cable", 2, TypeAniRun::runCable,
     TypeAniRun::fallCable},
    {"trampoline", TypeItems::trampoline, &Modules::useJumper, "", 1.5f, TypeAniRun::runJumper,
     TypeAniRun::fallJumper},
};

// GoogleTest finds this by its name and prints the case's name in messages instead of raw bytes.
void PrintTo(const Flight& f, std::ostream* os) {
  *os << f.name;
}

class FlightItem : public Flights, public ::testing::WithParamInterface<Flight> {};

TEST_P(FlightItem, SnapsToThePickupsLaneClimbsHoldsThenLandsOnTheTrack) {
  const Flight& f = GetParam();
  Modules::timeUseRocket = Modules::timeUseCable = {6, 6};
  Modules::distanceEnemy = 1;
  // 4.2 is nearest to the lane at 5, so the runner must end up on lane 1 at x 5 and not at the
  // pickup's own x.
  hero().RunFunctionItem(f.kind, 4.2f, false);  // a pickup a little off the right lane
  EXPECT_EQ(hero().numberLaneOld, 1);
  EXPECT_FLOAT_EQ(at().x, 5);
  EXPECT_EQ(Modules::distanceEnemy, 2) << "the pursuer drops back";
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, f.speed);
  EXPECT_FLOAT_EQ(hero().myCollider->transform->localScale.x, 2 * hero().originScaleX);
  EXPECT_EQ(hero().typeAniRun, f.family);
  if (*f.model) {
    ASSERT_NE(Model(f.model), nullptr);
  }
  // The trampoline has no timer panel, so the checks of the counter at the top apply to the other
  // two only.
  bool timed = f.kind != TypeItems::trampoline;
  EXPECT_EQ(PanelShowUseItem::IsShown(f.kind), timed);

  for (int i = 0; i < 600 && at().y < 20 - 1e-3f; ++i) Frame();
  ASSERT_NEAR(at().y, 20, 1e-3) << "the climb reaches the flight's height";
  if (timed) {
    PanelShowUseItem* panel = PanelShowUseItem::Find(f.kind);
    // One second is 60 frames, and the counter must grow by more than 40 in that time; a timer
    // paused in the air would fail.
    int counted = panel->runTimeCool;
    EXPECT_GT(TopFor(1), 20 - 1e-3f) << "held at the top";
    EXPECT_GT(panel->runTimeCool, counted + 40) << "its time counts in the air";
  }
  ASSERT_TRUE(UntilLanded());
  EXPECT_FALSE(*f.flag);
  if (*f.model) {
    EXPECT_EQ(Model(f.model), nullptr);
  }
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
  EXPECT_FLOAT_EQ(hero().myCollider->transform->localScale.x, hero().originScaleX);
  EXPECT_EQ(hero().typeAniRun, TypeAniRun::runNormal);
  EXPECT_EQ(Modules::statusGame, StatusGame::play) << "a safe landing";
  EXPECT_TRUE(StandsOnSomething());
  // Running again, once whatever the runner landed on has been left behind.
  bool running = false;
  // Allows up to four seconds and stops at the first frame in which the running clip plays.
  for (int i = 0; i < 240 && !running; ++i) {
    Frame();
    running = hero().aniHero->IsPlaying(hero().aniRunNormal->name);
  }
  EXPECT_TRUE(running);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

// Names each case after its item; GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Items, FlightItem, ::testing::ValuesIn(kFlights),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flights, EveryFlightComesDownOnAClearWayAndRunsOn) {
  // Flights one after another from every lane, on the track as it comes: none may end in a crash
  // while the runner falls, nor in the moment after it touches down.
  for (int n = 0; n < 9; ++n) {
    // n % 3 chooses both item and lane: the jetpack starts towards x -5, the hoverbike 0 and the
    // trampoline 5, three rounds of each.
    const Flight& f = kFlights[n % 3];
    SCOPED_TRACE(std::string(f.name) + " " + std::to_string(n));
    Modules::timeUseRocket = Modules::timeUseCable = {2, 3};
    hero().RunFunctionItem(f.kind, 5.0f * static_cast<float>(n % 3 - 1), false);
    ASSERT_TRUE(UntilLanded());
    Seconds(0.7f);
    ASSERT_EQ(Modules::statusGame, StatusGame::play) << Modules::causeEndRun;
  }
}

TEST_F(Flights, ATrampolineDuringACableRideEndsTheRideAndTheFasterTrack) {
  // Far longer than the test's second of riding, so only the trampoline can be what ends the ride.
  Modules::timeUseCable = {30, 30};
  hero().RunFunctionItem(TypeItems::hoverbike, 0, false);
  Seconds(1);
  hero().RunFunctionItem(TypeItems::trampoline, 0, false);
  EXPECT_FALSE(Modules::useCable);
  EXPECT_EQ(Model("Cable"), nullptr);
  EXPECT_TRUE(Modules::useJumper);
  // From the ground the trampoline gives 1.5; taken during a ride, the factor must be back at 1.
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
  EXPECT_EQ(hero().typeAniRun, TypeAniRun::runJumper);
  // The flag and the model go within the call, but the panel gets 20 frames to close.
  Frames(20);
  EXPECT_FALSE(PanelShowUseItem::IsShown(TypeItems::hoverbike)) << "its panel ended";
  ASSERT_TRUE(UntilLanded());
}

TEST_F(Flights, AJetpackTakenOnACableRideSwapsTheRide) {
  Modules::timeUseCable = Modules::timeUseRocket = {30, 30};
  // With the magnet on, both rides must use their magnet families, so the swap has to keep it in
  // mind.
  Modules::useMagnet = true;
  hero().RunFunctionItem(TypeItems::hoverbike, 0, false);
  EXPECT_EQ(hero().typeAniRun, TypeAniRun::runCableMagnet);
  Seconds(0.5f);
  hero().RunFunctionItem(TypeItems::jetpack, 0, false);
  EXPECT_FALSE(Modules::useCable);
  EXPECT_EQ(Model("Cable"), nullptr);
  EXPECT_NE(Model("Rocket"), nullptr);
  EXPECT_EQ(hero().typeAniRun, TypeAniRun::runRocketMagnet);
  Frames(20);
  EXPECT_FALSE(PanelShowUseItem::IsShown(TypeItems::hoverbike));
  EXPECT_TRUE(PanelShowUseItem::IsShown(TypeItems::jetpack));
}

TEST_F(Flights, TheBalloonLiftsToItsHeightLaysANewSceneAndComesDownToRun) {
  TerrainController* track = Camera::main()->GetComponent<TerrainController>();
  ASSERT_NE(track, nullptr);
  // A short stay at the top keeps the whole ride well inside the limit of 1800 frames, 30 seconds.
  hero().timeFlying = 0.5f;
  Modules::timeUseRocket = {30, 30};
  hero().RunFunctionItem(TypeItems::jetpack, 0, false);  // the balloon ends every flight
  Frames(10);
  hero().RunFunctionItem(TypeItems::balloon, -5, false);
  EXPECT_EQ(Modules::statusGame, StatusGame::flyScene);
  EXPECT_EQ(hero().numberLaneOld, -1);
  EXPECT_FALSE(Modules::useRocket);
  EXPECT_EQ(Model("Rocket"), nullptr);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
  EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::balloonUp);
  EXPECT_EQ(CameraController::Main()->deltaPoint.y,
            CameraController::Main()->originDeltaPoint.y + 3);
  int sceneBefore = track->indexScenesNow;
  bool reachedTop = false, sawNewScene = false;
  for (int i = 0; i < 1800 && Modules::statusGame == StatusGame::flyScene; ++i) {
    Frame();
    if (at().y >= hero().balloonHeight - 1e-3f) reachedTop = true;
    // Only the first frame at the top is examined, while the balloon's time is still running.
    if (hero().isFlying && !sawNewScene) {
      sawNewScene = true;
      nlohmann::json active = StateSnapshot::Take(world)["powerUps"]["active"];
      ASSERT_EQ(active.size(), 1u);
      EXPECT_EQ(active[0]["name"], "balloon");
      EXPECT_EQ(active[0]["source"], "track");
      EXPECT_NEAR(active[0]["secondsLeft"].get<float>(), hero().timeFlying - hero().runTimeFlying,
                  1e-4f)
          << "the time at the top that is left";
    }
  }
  EXPECT_TRUE(reachedTop);
  EXPECT_TRUE(sawNewScene);
  // With a single scene in the list there is no other to change to, so a difference cannot be
  // demanded.
  if (track->listIndexScenesNormal.size() > 1) {
    EXPECT_NE(track->indexScenesNow, sceneBefore) << "another scene was laid below";
  }
  ASSERT_EQ(Modules::statusGame, StatusGame::play) << "back to the run after the touch-down";
  EXPECT_FLOAT_EQ(CameraController::Main()->deltaPoint.y,
                  CameraController::Main()->originDeltaPoint.y);
  EXPECT_TRUE(StandsOnSomething());
}

// True when the game camera draws every part of the carried balloon this frame, each with its
// middle over the runner's head.
bool BalloonDrawnOverhead(World& world, const HeroController& runner) {
  GameObject* balloon = runner.myHotAirBalloon.Get();
  if (!balloon) return false;
  SceneContents scene;
  scene.Collect(world);
  std::vector<MeshRenderer*> parts;
  for (MeshRenderer* r : scene.renderers) {
    if (!r->transform->IsChildOf(balloon->transform)) continue;
    parts.push_back(r);
    Vector3 lo, hi;
    // The bounds are in the mesh's own space, so their middle is carried into the world before its
    // height is compared with the runner's.
    r->mesh->CachedBounds(lo, hi);
    Vector3 middle = r->transform->localToWorldMatrix().MultiplyPoint((lo + hi) * 0.5f);
    if (middle.y - runner.transform->position().y < 2) return false;
  }
  RenderView view = RenderView::Of(*Camera::main(), 480, 800, CurvedWorld::Active());
  DrawList list;
  list.Build(view, parts, CurvedWorld::Active(), RenderSettings::fog,
             RenderSettings::fogEndDistance);
  // A batch can hold several instances, so the instances are summed, not the batches. Equal totals
  // mean that no part was left out of the view; the check for empty keeps 0 equal to 0 from
  // passing.
  size_t drawn = 0;
  for (const auto* batches : {&list.opaque, &list.transparent})
    for (const DrawBatch& b : *batches) drawn += b.instanceCount;
  return !parts.empty() && drawn == parts.size();
}

TEST_F(Flights, ABalloonTakenOnTheTrackIsDrawnAboveTheRunnerAllTheWayUp) {
  hero().timeFlying = 0.5f;
  GameObject* pickup = PickupObjects::Build(nullptr, TypeItems::balloon, false);
  // Placed just ahead of the runner at body height, so the ride begins through a real touch and
  // not a direct call.
  pickup->transform->SetPosition(at() + Vector3{0, 1.3f, 0.3f});
  for (int i = 0; i < 30 && Modules::statusGame != StatusGame::flyScene; ++i) Frame();
  ASSERT_EQ(Modules::statusGame, StatusGame::flyScene) << "the runner touched the balloon";
  ASSERT_NE(hero().myHotAirBalloon.Get(), nullptr);
  int frames = 0, seen = 0;
  // Stops when the descent clip starts, so only the way up and the stay at the top are judged.
  for (int i = 0; i < 1800 && hero().mesAniRunNow != TypeAniRun::balloonDown; ++i, ++frames) {
    Frame();
    if (BalloonDrawnOverhead(world, hero())) ++seen;
  }
  // Without a minimum, a ride that ended at once would pass the next check with 0 of 0 frames.
  EXPECT_GT(frames, 60);
  EXPECT_EQ(seen, frames) << "the balloon is on screen over the runner in every frame of the ride";
}
}  // namespace
