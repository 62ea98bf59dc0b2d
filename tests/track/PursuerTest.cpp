// The pursuer on its own: a stand-in runner whose position and posture the test sets, and a
// pursuer with short clips of its own, stepped one physics step per frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "state/Modules.h"
#include "track/EnemyController.h"
#include "track/TrackSeams.h"

namespace {
// Drives the pursuer with a runner that the test moves by hand. The pursuer gets the runner's
// place from Modules::mainCharacter, its posture through TrackSeams::runnerPose and the wanted
// distance from Modules::distanceEnemy, and the tests read back its position, clip and sound cues
// after a number of steps. A case starts with Play, which brings the pursuer to a known distance,
// and then changes one of these inputs.
constexpr float kStep = 0.02f;

// The curve has equal keys at both ends, which gives the clip its length without moving anything.
// Its path has to match the child named Model that the setup creates.
AnimationClipPtr Clip(const char* name, WrapMode wrap, float length) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->wrapMode = wrap;
  clip->SetVectorCurve("Model", AnimatedProperties::LocalPosition, {{0, {}}, {length, {}}});
  return clip;
}

// Silent, but with enough samples to last the given time, so isPlaying stays true long enough to
// be checked.
AudioClipPtr Sound(float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.resize(static_cast<size_t>(seconds * clip->frequency));
  return clip;
}

class Pursuer : public ::testing::Test {
 protected:
  // Held by pointer so that TearDown can end the world while pose and the other members still
  // exist.
  std::unique_ptr<World> world = std::make_unique<World>();
  GameObject* runner = nullptr;
  EnemyController* enemy = nullptr;
  TrackSeams::RunnerPose pose;
  std::vector<AudioSource*> players;

  void SetUp() override {
    runner = GameObject::Create("Runner");
    Modules::mainCharacter = runner;
    // Reads the member at each call, so a posture set by a test counts from the next step.
    TrackSeams::runnerPose = [this] { return pose; };
    GameObject* sounds = GameObject::Create("Sounds");
    for (int i = 0; i < 4; ++i) {
      players.push_back(sounds->AddComponent<AudioSource>());
      Modules::audioSource.push_back(players.back());
    }
    Modules::audioPoNear = Sound(2);
    Modules::audioPoFar = Sound(2);

    GameObject* root = GameObject::Create("Pursuer");
    GameObject::Create("Model", root->transform);
    auto* animation = root->AddComponent<Animation>();
    // Off, so that a playing clip is one the pursuer chose.
    animation->playAutomatically = false;
    enemy = root->AddComponent<EnemyController>();
    enemy->aniEnemy = animation;
    enemy->aniRun = Clip("Run", WrapMode::Loop, 0.8f);
    enemy->aniJump = Clip("Jump", WrapMode::Once, 0.75f);
    enemy->aniFall = Clip("Fall", WrapMode::Once, 0.5f);
    enemy->aniStan = Clip("Stun", WrapMode::Once, 1.0f);
    enemy->aniAttack = Clip("Attack", WrapMode::Once, 1.0f);
    enemy->aniIdleStart = Clip("Idle", WrapMode::Loop, 2);
    // Places relative to the runner, which stays at z 0: 3.5 units behind it when near and 30 when
    // far.
    enemy->pointZNear = -3.5f;
    enemy->pointZFar = -30;
    world->Frame(0);  // starts it
  }
  void TearDown() override { world.reset(); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kStep);
  }
  // Rounds to the nearest whole step, since the float division may land just below it: half a
  // second must give 25 steps, not 24.
  void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }
  // A run in play with the pursuer restarted at the given distance.
  void Play(int distance) {
    Modules::statusGame = StatusGame::play;
    Modules::distanceEnemy = distance;
    // Both distances are made equal so that the restart leaves no change pending; a later write to
    // Modules::distanceEnemy is then the one change to react to.
    enemy->oldDistanceEnemy = distance;
    enemy->ReStart(false);
  }
  Vector3 at() const { return enemy->transform->position(); }
  std::string Playing() const {
    AnimationState* s = enemy->aniEnemy->playingState();
    return s ? s->name : "";
  }
  int Cues(const AudioClipPtr& cue) const {
    int n = 0;
    // Needs the cue to be both loaded and playing, because a player may keep its clip after it has
    // stopped.
    for (AudioSource* p : players) n += p->clip == cue && p->isPlaying();
    return n;
  }
};
}  // namespace

TEST_F(Pursuer, StandsIdleOnTheMenuAndFindsItselfAsTheScenesPursuer) {
  EXPECT_EQ(Playing(), "Idle");
  EXPECT_EQ(EnemyController::Main(), enemy);
  // The return value is the playing time: 0.8 seconds at speed 2 is 0.4. Without a clip it is 0.
  EXPECT_FLOAT_EQ(enemy->CallAniMenu(enemy->aniRun, 2), 0.4f);
  EXPECT_EQ(Playing(), "Run");
  EXPECT_EQ(enemy->CallAniMenu(nullptr, 1), 0);
}

TEST_F(Pursuer, ReplaysTheRunnersLaneChangeAndJumpTenPhysicsStepsLater) {
  runner->transform->SetPosition({0, 0.5f, 0});
  Play(1);
  EXPECT_EQ(Playing(), "Run");
  EXPECT_EQ(at().y, 0.5f) << "placed at the runner's height";
  EXPECT_EQ(enemy->detalPoint.z, 3.5f);
  // Twice the delay of ten steps, so the replay is running steadily before the runner changes
  // lane.
  Steps(20);
  runner->transform->SetPosition({5, 2.5f, 0});
  pose.statusHero = StatusHero::jump;
  int steps = 0;
  // Counts the steps until the new lane reaches the pursuer's target; the cap of 50 makes a replay
  // that never comes fail instead of hanging the test.
  while (enemy->pointNewEnemy.x != 5 && steps < 50) {
    Steps(1);
    ++steps;
  }
  EXPECT_EQ(steps, enemy->timeDelayFollow);
  EXPECT_FLOAT_EQ(enemy->pointNewEnemy.y, 2.5f);
  EXPECT_EQ(enemy->pointNewEnemy.z, -3.5f);
  EXPECT_EQ(enemy->mesRunAniNow, StatusHero::jump);
  EXPECT_EQ(Playing(), "Jump");
  // The target jumps at once but the body moves toward it over several steps, hence the wait and
  // the tolerance.
  Steps(15);
  EXPECT_NEAR(at().x, 5, 0.05f) << "it follows the lane change";
  EXPECT_EQ(at().z, -3.5f) << "and keeps its place behind";
}

TEST_F(Pursuer, NeitherRecordsNorMovesWhilePausedOnTheMenuOrInTheStartSequence) {
  struct Case {
    const char* name;
    StatusGame status;
    float timeScale;
  };
  for (const Case& c :
       {Case{"paused by time", StatusGame::play, 0}, Case{"menu", StatusGame::menu, 1},
        Case{"start", StatusGame::start, 1}, Case{"pause", StatusGame::pause, 1}}) {
    runner->transform->SetPosition({0, 0, 0});
    Play(1);
    Modules::statusGame = c.status;
    Time::timeScale = c.timeScale;
    runner->transform->SetPosition({5, 0, 0});
    // A new distance is offered along with the new lane, so the checks cover both the recording
    // and the move between near and far.
    Modules::distanceEnemy = 2;
    Steps(30);
    EXPECT_TRUE(enemy->stepHero.empty()) << c.name;
    EXPECT_EQ(at().x, 0) << c.name;
    EXPECT_EQ(at().z, -3.5f) << c.name;
    EXPECT_FALSE(enemy->mesMoveNearFar) << c.name;
    // Time scale is shared state, and the next row's steps depend on it.
    Time::timeScale = 1;
  }
}

TEST_F(Pursuer, MovesBetweenNearAndFarWhenTheDistanceChanges) {
  struct Case {
    const char* name;
    int from, to;
    bool playAudio, useBonus;
    const char* cue;  // "near", "far" or ""
    float endZ;
    bool shownOnTheWay, shownAtTheEnd;
  };
  const Case cases[] = {
      {"closes in", 2, 1, true, false, "near", -3.5f, true, true},
      {"drops back", 1, 2, true, false, "far", -30, true, false},
      {"caught: no move", 1, 0, true, false, "", -3.5f, true, true},
      {"cues off", 2, 1, false, false, "", -3.5f, true, true},
      {"on the bonus road", 2, 1, true, true, "near", -3.5f, false, false},
  };
  for (const Case& c : cases) {
    // Silences the cues of the previous row, which would otherwise be counted for this one.
    for (AudioSource* p : players) p->Stop();
    Modules::useBonus = false;
    Play(c.from);
    enemy->playAudio = c.playAudio;
    // Set after Play, so each row restarts under the same conditions and the bonus road affects
    // just the move.
    Modules::useBonus = c.useBonus;
    float startZ = at().z;
    Modules::distanceEnemy = c.to;
    Seconds(0.5f);
    // The count is compared with true or false as 1 or 0, so a cue started on two players fails as
    // well.
    EXPECT_EQ(Cues(Modules::audioPoNear), std::string(c.cue) == "near") << c.name;
    EXPECT_EQ(Cues(Modules::audioPoFar), std::string(c.cue) == "far") << c.name;
    EXPECT_EQ(enemy->MeshShown(), c.shownOnTheWay) << c.name;
    if (c.endZ != startZ) {
      EXPECT_NEAR(std::abs(at().z - startZ), 15 * Modules::speedGame * 0.5f, 0.25f)
          << c.name << ": 15 units a second at game speed 1";
    }
    // The way from -30 to -3.5 is 26.5 units, under 2 seconds at 15 a second, so the end place is
    // reached exactly by now.
    Seconds(3);
    EXPECT_EQ(at().z, c.endZ) << c.name;
    EXPECT_FALSE(enemy->mesMoveNearFar) << c.name;
    EXPECT_EQ(enemy->MeshShown(), c.shownAtTheEnd) << c.name;
    // Being caught is no move, so the old distance stays at 1 there instead of becoming 0.
    EXPECT_EQ(enemy->oldDistanceEnemy, c.to == 0 ? c.from : c.to) << c.name;
  }
}

TEST_F(Pursuer, EndsTheRunWithTheClipThatAnswersTheRunnersFall) {
  struct Case {
    StatusHero fall;
    const char* clip;
  };
  for (const Case& c : {Case{StatusHero::fallA, "Stun"}, Case{StatusHero::fallB, "Stun"},
                        Case{StatusHero::fallC, "Attack"}}) {
    // Back to running, or the fall of the previous row would end this one at once.
    pose.statusHero = StatusHero::run;
    Play(1);
    Steps(5);
    Modules::statusGame = StatusGame::over;
    // The end of the run alone must not start the closing clip; the pursuer waits for the runner's
    // posture to become a fall.
    Steps(5);
    EXPECT_FALSE(enemy->overGame) << "the runner has not fallen yet";
    EXPECT_EQ(Playing(), "Run");
    pose.statusHero = c.fall;
    Steps(1);
    EXPECT_TRUE(enemy->overGame);
    EXPECT_EQ(Playing(), c.clip) << static_cast<int>(c.fall);
    // Twice the length of the one-second clips, so a clip that looped would still be playing.
    Seconds(2);
    EXPECT_FALSE(enemy->aniEnemy->isPlaying()) << c.clip << " plays once and holds";
  }
}

TEST_F(Pursuer, AfterTheRunHeadsForTheRunnersLastSettledLane) {
  Play(1);
  Modules::statusGame = StatusGame::over;
  // The settled lane at -5 and the runner's actual x of -2 differ on purpose, to show which of
  // them the pursuer follows.
  pose.oldPointBefore = {-5, 0, 0};
  runner->transform->SetPosition({-2, 0, 0});  // bounced half-way back
  Seconds(1);
  EXPECT_EQ(enemy->pointNewEnemy.x, -5);
  EXPECT_NEAR(at().x, -5, 0.05f);
}

TEST_F(Pursuer, IsPutAtItsPlaceAtOnce) {
  struct Case {
    int distance;
    bool newPointX;
    float x, z;
    bool shown;
  };
  // With newPointX the pursuer goes to x 0 and otherwise keeps its own 4; the runner's 5 is taken
  // in neither case. Distance 0 uses the near place just as 1 does, and 2 the far place, hidden.
  for (const Case& c : {Case{1, true, 0, -3.5f, true}, Case{1, false, 4, -3.5f, true},
                        Case{0, false, 4, -3.5f, true}, Case{2, true, 0, -30, false},
                        Case{2, false, 4, -30, false}}) {
    runner->transform->SetPosition({5, 1.5f, 0});
    enemy->transform->SetPosition({4, 0, -12});
    Modules::distanceEnemy = c.distance;
    // No step follows, so the place, the target and the visibility must all be set within the
    // call.
    enemy->SetNearFarPoint(c.newPointX);
    EXPECT_EQ(at().x, c.x) << c.distance << c.newPointX;
    EXPECT_EQ(at().y, 1.5f);
    EXPECT_EQ(at().z, c.z) << c.distance;
    EXPECT_EQ(enemy->pointNewEnemy.z, c.z);
    EXPECT_EQ(enemy->MeshShown(), c.shown) << c.distance;
  }
}
