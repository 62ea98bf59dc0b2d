// Cost of the physics layer in a scene shaped like a run: one body standing on the track, six
// segments each with 40 static boxes and 60 pickup triggers, all moved every step.

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {
// Bullet allocates through its own hook, not operator new; count those too.
std::atomic<long long> bulletAllocations{0};
void* CountedAlloc(size_t size) {
  bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void CountedFree(void* p) {
  std::free(p);
}
long long AllAllocations() {
  return HeapCount::OnThisThread() + bulletAllocations.load(std::memory_order_relaxed);
}

constexpr int segmentCount = 6;
constexpr float segmentLength = 50;

struct RunScene {
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  std::vector<GameObject*> segments;
  GameObject* runner = nullptr;

  GameObject* Piece(GameObject* segment, Vector3 position, Vector3 scale, bool trigger, int layer) {
    GameObject* g = GameObject::Create("Piece", segment->transform);
    g->transform->localPosition = position;
    g->transform->localScale = scale;
    g->layer = layer;
    g->AddComponent<BoxCollider>()->isTrigger = trigger;
    return g;
  }

  RunScene() {
    int terrain = LayerMask::NameToLayer("ZRV-Terrain"),
        barrier = LayerMask::NameToLayer("ZRV-Barrier");
    for (int s = 0; s < segmentCount; ++s) {
      GameObject* segment = GameObject::Create("Segment");
      segment->transform->localPosition = {0, 0, s * segmentLength - segmentLength};
      // 15 ground tiles (3 lanes x 5) and 25 barriers on the outer lanes.
      for (int lane = -1; lane <= 1; ++lane)
        for (int t = 0; t < 5; ++t)
          Piece(segment, {lane * 5.0f, -0.5f, t * 10.0f + 5}, {5, 1, 10}, false, terrain);
      for (int b = 0; b < 25; ++b)
        Piece(segment, {(b % 2 ? 5.0f : -5.0f), 1, b * 2.0f}, {4, 2, 1}, false, barrier);
      // 60 coins, 20 per lane, the middle lane's pass through the runner.
      for (int c = 0; c < 60; ++c)
        Piece(segment, {(c % 3 - 1) * 5.0f, 1, (c / 3) * 2.5f}, {0.6f, 0.6f, 0.2f}, true, 0);
      segments.push_back(segment);
    }
    runner = GameObject::Create("Runner");
    runner->transform->localPosition = {0, 0.05f, 0};
    runner->layer = LayerMask::NameToLayer("ZRV-Hero");
    runner->AddComponent<Rigidbody>()->freezeRotation = true;
    GameObject* shape = GameObject::Create("myCollider", runner->transform);
    shape->transform->localPosition = {0, 1, 0};
    shape->transform->localScale = {1, 2, 1};
    shape->AddComponent<BoxCollider>();
  }

  // The track's move for one step; a segment that falls behind is laid again in front.
  void MoveTrack(float perStep) {
    for (GameObject* segment : segments) {
      Vector3& p = segment->transform->localPosition;
      p.z -= perStep;
      if (p.z < -2 * segmentLength) p.z += segmentCount * segmentLength;
    }
  }

  void Step(float perStep) {
    MoveTrack(perStep);
    physics.PhysicsStep(0.02f);
  }
};

// Track speed per step: a normal run (45 units a second) and the top (600 units a second).
void BM_PhysicsStep(benchmark::State& state) {
  const float perStep = static_cast<float>(state.range(0)) / 100.0f;
  RunScene scene;
  for (int i = 0; i < 200; ++i) scene.Step(perStep);  // warm: buffers grown, contacts made
  long long before = AllAllocations();
  long long subSteps = 0;
  for (auto _ : state) {
    scene.Step(perStep);
    subSteps += scene.physics.lastSubSteps();
  }
  long long allocations = AllAllocations() - before;
  state.counters["allocsPerStep"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["subStepsPerStep"] =
      static_cast<double>(subSteps) / static_cast<double>(state.iterations());
  state.counters["colliders"] = static_cast<double>(scene.physics.colliders().size());
}
BENCHMARK(BM_PhysicsStep)->Arg(90)->Arg(1200)->Unit(benchmark::kMicrosecond);

void BM_TenRaysAndOneOverlap(benchmark::State& state) {
  RunScene scene;
  for (int i = 0; i < 50; ++i) scene.Step(0.9f);
  const int barrierMask = LayerMask::GetMask({"ZRV-Barrier"}).value;
  std::vector<Collider*> found;
  found.reserve(1024);
  long long before = AllAllocations();
  int hits = 0;
  for (auto _ : state) {
    // As in a frame: the step has just moved the track, so the queries see fresh placements.
    state.PauseTiming();
    scene.Step(0.9f);
    state.ResumeTiming();
    // The runner's probes: ground and ceiling rays, the ground search, the shadow ray.
    for (int r = 0; r < 10; ++r) {
      RaycastHit hit;
      Vector3 origin{(r % 3 - 1) * 5.0f, 3, r * 0.5f};
      Vector3 direction = r == 9 ? Vector3::up() : Vector3::down();
      hits += Physics::Raycast(origin, direction, hit, r == 8 ? 50 : Mathf::Infinity,
                               r == 8 ? barrierMask : LayerMask::Everything);
    }
    hits += Physics::OverlapSphereNonAlloc({0, 1, 0}, 15, found, barrierMask);
    benchmark::DoNotOptimize(hits);
  }
  long long allocations = AllAllocations() - before;
  // Counts the steps in between too; both are meant to allocate nothing.
  state.counters["allocsPerCall"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["overlapFound"] = static_cast<double>(found.size());
}
BENCHMARK(BM_TenRaysAndOneOverlap)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  btAlignedAllocSetCustom(CountedAlloc, CountedFree);
  Log::SetMinimumLevel(LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
