// A frame with 200 coins spinning and 20 on their way to the magnet, against the same frame
// without them: the cost the coins add and their heap allocations per frame.

#include <benchmark/benchmark.h>

#include "content/pickups/PickupObjects.h"
#include "content/track/PickupBuilder.h"
#include "content/track/TrackContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "state/Modules.h"
#include "track/ItemInformation.h"
#include "track/MagnetController.h"
#include "track/MoveToMagnet.h"

namespace {
constexpr int kSpinning = 200;
constexpr int kPulled = 20;
constexpr int kRow = 10;

struct CoinWorld {
  World world;
  int shown = 0;  // coins shown and live: the frame really carries them
  explicit CoinWorld(bool coins) {
    Log::SetMinimumLevel(LogLevel::Warning);
    world.AddSystem<PhysicsWorld>();
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::play;
    Modules::useMagnet = true;
    GameObject* runner = GameObject::Create("Runner");
    Modules::mainCharacter = runner;
    GameObject* holder = GameObject::Create("MagnetCoins", runner->transform);
    auto* magnet = holder->AddComponent<MagnetController>();
    magnet->radiusMagnet = 14;
    if (!coins) return;
    // Laid as the track lays them: rows of ten under a segment's coin group, 20 to 47 units
    // ahead along the three lanes, all shown and spinning, out of the magnet's reach.
    GameObject* track = GameObject::Create("Track");
    GameObject* segment = GameObject::Create("Segment", track->transform);
    GameObject* displays = GameObject::Create("CoinDisplays", segment->transform);
    GameObject* insteads = GameObject::Create("CoinInsteads", segment->transform);
    SegmentDesign design;
    design.length = 0;
    for (int r = 0; r < kSpinning / kRow; ++r) {
      PickupDesign row;
      row.lane = r % 3 - 1;
      row.z = 20 + 0.3f * static_cast<float>(r / 3);
      row.count = kRow;
      design.pickups.push_back(row);
    }
    BuildPickups(*displays, *insteads, design);
    for (Transform* row : displays->transform->children())
      for (Transform* coin : row->children())
        coin->gameObject->GetComponent<ItemInformation>()->CallStart();
    world.Frame(1.0f / 60.0f);  // shown: they are within 50 units
    // Coins on their way, slow enough never to arrive.
    for (int i = 0; i < kPulled; ++i) {
      GameObject* coin = PickupObjects::Build(segment->transform, TypeItems::coin);
      coin->transform->localPosition = {static_cast<float>(i % 5) - 2, 1, 3 + 0.3f * i};
      MoveToMagnet::Of(*coin).Pull(*holder, 1e-6f, 0.01f);
    }
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
    for (Transform* row : displays->transform->children())
      for (Transform* coin : row->children())
        if (auto* item = coin->gameObject->GetComponent<ItemInformation>())
          shown += item->startNow && item->FirstChildShown();
  }
};

void Run(benchmark::State& state, bool coins) {
  CoinWorld w(coins);
  long long frames = 0;
  long long allocations = HeapCount::OnThisThread();
  for (auto _ : state) {
    w.world.Frame(1.0f / 60.0f);
    ++frames;
  }
  state.counters["shownCoins"] = w.shown;
  state.counters["allocsPerFrame"] =
      static_cast<double>(HeapCount::OnThisThread() - allocations) / frames;
}

void BM_FrameWithoutCoins(benchmark::State& state) {
  Run(state, false);
}
void BM_FrameWith200SpinningAnd20Pulled(benchmark::State& state) {
  Run(state, true);
}
}  // namespace

BENCHMARK(BM_FrameWithoutCoins);
BENCHMARK(BM_FrameWith200SpinningAnd20Pulled);
BENCHMARK_MAIN();
