// Cost of one animate phase: a hero of 50 animated bones on the clip player plus 20 animators.

#include <benchmark/benchmark.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBlocks.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Builds a looping clip with two vector curves per bone, position and Euler angles. The curves are
// addressed by the names Bone0, Bone1 and so on, which must match the objects AnimatePhase
// creates, so change both together.
std::shared_ptr<AnimationClip> BoneClip(int bones) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Run";
  clip->wrapMode = WrapMode::Loop;
  for (int b = 0; b < bones; ++b) {
    std::string bone = "Bone" + std::to_string(b);
    std::vector<std::pair<float, Vector3>> position, rotation;
    // Nine keys, k = 0 to 8, run from 0 to 0.8 s, so the Step event at 0.4 s falls halfway through
    // the loop.
    for (int k = 0; k <= 8; ++k) {
      float t = k * 0.1f;
      position.push_back({t, {0.01f * k, 0.1f * b, 0}});
      rotation.push_back({t, {10.0f * k, 5.0f * b, 0}});
    }
    clip->SetVectorCurve(bone, AnimatedProperties::LocalPosition, position);
    clip->SetVectorCurve(bone, AnimatedProperties::LocalEulerAngles, rotation);
  }
  clip->AddEvent(0.4f, "Step");
  return clip;
}

// Gives the clip's Step event a receiver on the hero. The static table pairs the name with the
// member function and is built once, on the first call.
class Foot : public Component {
 public:
  int steps = 0;
  void Step() { ++steps; }
  const MethodTable& Methods() const override {
    static const MethodTable table = MethodTable().Add<&Foot::Step>("Step");
    return table;
  }
};

void AnimatePhase(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  World world;
  const int bones = 50, animators = 20;
  GameObject* hero = GameObject::Create("Hero");
  Transform* parent = hero->transform;
  // A chain of ten bones per limb, five limbs.
  for (int b = 0; b < bones; ++b) {
    // Every tenth bone starts a new limb at the hero: Bone10 hangs from the hero, Bone11 from
    // Bone10.
    Transform* under = b % 10 == 0 ? hero->transform : parent;
    parent = GameObject::Create("Bone" + std::to_string(b), under)->transform;
  }
  hero->AddComponent<Foot>();
  auto* player = hero->AddComponent<Animation>();
  player->AddClip(BoneClip(bones));
  player->Play("Run");
  // Copies the clip before changing its wrap mode, so the one PopIn returned keeps its own.
  auto pulse = std::make_shared<AnimationClip>(*AnimatorBlocks::PopIn(0.5f));
  pulse->wrapMode = WrapMode::Loop;
  auto controller = AnimatorBlocks::Single(pulse);
  for (int i = 0; i < animators; ++i) {
    auto* a = GameObject::Create("Panel" + std::to_string(i))->AddComponent<Animator>();
    a->SetController(controller);
  }
  AnimationSystem& system = AnimationSystem::Of(world);
  system.Animate(1.0f / 60, 1.0f / 60);  // binds the tracks
  // Read after the first Animate call, so allocations made while binding stay out of the per-frame
  // figure.
  long long before = HeapCount::OnThisThread();
  for (auto _ : state) system.Animate(1.0f / 60, 1.0f / 60);
  state.counters["allocs/frame"] = static_cast<double>(HeapCount::OnThisThread() - before) /
                                   static_cast<double>(state.iterations());
  // Worked out from the setup, not measured: 50 * 2 + 20 = 120.
  state.counters["tracks"] = bones * 2 + animators;
}
BENCHMARK(AnimatePhase)->Unit(benchmark::kMicrosecond);

void ParticleUpdate(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  World world;
  world.BeginBuild();
  GameObject* effect = GameObject::Create("Sparks");
  auto* p = effect->AddComponent<ParticleSystem>();
  p->loop = true;
  p->maxParticles = 1000;
  // 2000 particles a second living 0.5 s each would hold 1000 alive, exactly maxParticles.
  p->rateOverTime = 2000;
  p->startLifetime = 0.5f;
  p->gravity = 9.8f;
  p->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  world.EndBuild(effect);
  // Sixty steps simulate one second, two particle lifetimes, so the timed steps start with a
  // settled population.
  for (int i = 0; i < 60; ++i) p->Simulate(1.0f / 60);
  long long before = HeapCount::OnThisThread();
  for (auto _ : state) p->Simulate(1.0f / 60);
  state.counters["particles"] = p->particleCount();
  state.counters["allocs/frame"] = static_cast<double>(HeapCount::OnThisThread() - before) /
                                   static_cast<double>(state.iterations());
}
BENCHMARK(ParticleUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
