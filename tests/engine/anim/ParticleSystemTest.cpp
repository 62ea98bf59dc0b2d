/*
 * Steps a ParticleSystem through fixed frames and counts or inspects its live particles. The
 * fixture sets up an idle emitter with a 1 s duration, 20 particles a second and 0.5 s lifetimes;
 * tests change some of these, start it and run frames.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"

namespace {

struct ParticleTest : ::testing::Test {
  World world;
  GameObject* effect = GameObject::Create("Effect");
  ParticleSystem* system = nullptr;

  void SetUp() override {
    // Configured while built, as a template would be, so play-on-awake sees the settings.
    world.BeginBuild();
    system = effect->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->duration = 1;
    system->startLifetime = 0.5f;
    system->rateOverTime = 20;
    world.EndBuild(effect);
  }
  void Frames(int n, float seconds = 0.1f) {
    for (int i = 0; i < n; ++i) world.Frame(seconds);
  }
};

TEST_F(ParticleTest, EmitsForItsDurationThenStopsOnceTheLastParticleDies) {
  system->startLifetime = 0.45f;
  system->Play();
  Frames(10);  // 1 s of emission at 20 per second
  EXPECT_TRUE(system->isPlaying());
  EXPECT_FALSE(system->isEmitting());
  int born = system->particleCount();
  EXPECT_GT(born, 0);
  // Particles aged 0, 0.1, 0.2, 0.3 and 0.4 s are alive, five frames of two. Two frames later
  // those of three frames remain, which is 6.
  EXPECT_EQ(born, 10) << "two a frame, and those of the last 0.45 s are alive";
  Frames(2);
  EXPECT_LT(system->particleCount(), born) << "nothing is born after the duration";
  Frames(4);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleTest, LoopingSystemKeepsPlaying) {
  system->loop = true;
  system->Play();
  Frames(50);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_TRUE(system->isEmitting());
  // 20 per second times 0.5 s of life settles at 10 alive.
  EXPECT_EQ(system->particleCount(), 10);
}

TEST_F(ParticleTest, BurstsColourAndSizeFollowTheParticleLife) {
  system->rateOverTime = 0;
  system->bursts = {{0, 12}, {0.65f, 3}};
  system->startColor = {1, 1, 1, 1};
  system->endColor = {1, 0, 0, 0};
  system->startSize = 2;
  system->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  system->startLifetime = 1;
  system->Play();
  Frames(6);  // born at the end of the first frame: half of their life has passed
  ASSERT_EQ(system->particleCount(), 12);
  // At age 0.5 of 1 s the size is 2 * 0.5 = 1, and green and alpha are halfway from 1 to 0; red is
  // 1 at both ends.
  for (const Particle& p : system->particles()) {
    EXPECT_NEAR(p.size, 1.0f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_EQ(p.color.r, 1);
  }
  // The seventh frame crosses 0.65 s and adds three, while the first twelve are still alive.
  Frames(1);
  EXPECT_EQ(system->particleCount(), 15);
}

TEST_F(ParticleTest, LocalParticlesFollowTheMovingEmitterInWorldPositions) {
  // Without speed of its own the particle can move only with the emitter. Emit works without Play,
  // so the emission rate adds no others.
  system->startSpeed = 0;
  system->Emit(1);
  Frames(1);
  effect->transform->localPosition = {0, 0, -10};
  Frames(1);
  ASSERT_EQ(system->particleCount(), 1);
  EXPECT_NEAR(system->particles()[0].position.z, -10, 1e-4f);
}

TEST_F(ParticleTest, RestartClearsAndPoolsPickTheFirstIdleEmitter) {
  std::vector<ParticleSystem*> pool{system};
  for (int i = 0; i < 2; ++i) {
    auto* s = GameObject::Create("Pooled")->AddComponent<ParticleSystem>();
    // Stopped by hand, so that these emitters count as idle whatever their play-on-awake setting.
    s->Stop();
    pool.push_back(s);
  }
  EXPECT_EQ(ParticleSystem::FirstNotPlaying(pool), pool[0]);
  pool[0]->Play();
  pool[2]->Play();
  EXPECT_EQ(ParticleSystem::FirstNotPlaying(pool), pool[1]);
  pool[1]->Play();
  EXPECT_EQ(ParticleSystem::FirstNotPlaying(pool), nullptr);
  Frames(3);
  ASSERT_GT(system->particleCount(), 0);
  system->Restart();
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_EQ(system->time(), 0);
  EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticleTest, PlayWithChildrenStartsEveryChildEmitter) {
  auto* child = GameObject::Create("Spark", effect->transform)->AddComponent<ParticleSystem>();
  // Stopped first, so that it must be the parent's Play that starts it.
  child->Stop();
  system->Play();
  EXPECT_TRUE(child->isPlaying());
  system->Stop(true, true);
  EXPECT_FALSE(child->isPlaying());
}

}  // namespace
