// A page of 60 labels and 30 pictures: the cost of a UI frame (layout, drawing into the overlay)
// when nothing changes, and when one label's text changes every frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiSystem.h"

namespace {
// Builds the page each benchmark measures and draws it once. Labels and ui are plain pointers to
// objects this struct does not delete itself.
struct Page {
  std::unique_ptr<World> world;
  std::vector<Label*> labels;
  UiSystem* ui = nullptr;

  Page() {
    Log::SetMinimumLevel(LogLevel::Warning);
    Screen::width = 480;
    Screen::height = 800;
    world = std::make_unique<World>();
    ui = &UiSystem::Get();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    const char* codes[] = {"EN", "RU", "SA", "JP", "KR", "CN", "VN"};
    // Three columns at x = -120, 0 and 120, with y rising 25 per picture from -380 to 345.
    for (int i = 0; i < 30; ++i) {
      GameObject* p = GameObject::Create("Picture", root->transform);
      p->AddComponent<RectTransform>()->Place(
          {0.5f, 0.5f}, {-120.0f + (i % 3) * 120, -380.0f + i * 25}, {110, 22});
      p->AddComponent<Picture>()->color = Color::FromBytes(40, 80, 160);
    }
    // Two columns at x = -120 and 120. Neighbours in a column are two indices apart, so 26 units,
    // which leaves a gap of 2 at a height of 24.
    for (int i = 0; i < 60; ++i) {
      GameObject* l = GameObject::Create("Label", root->transform);
      l->AddComponent<RectTransform>()->Place(
          {0.5f, 0.5f}, {-120.0f + (i % 2) * 240, -390.0f + i * 13}, {230, 24});
      auto* label = l->AddComponent<Label>();
      // Cycles through the seven language codes, so one page mixes the fonts of all of them.
      label->font = Fonts::ForLanguage(codes[i % 7], FontRole::Body);
      label->fontSize = 16;
      // Label 3, for example, gets the number 111 inside its colour tag.
      label->text =
          "Label " + std::to_string(i) + " <color=lime>" + std::to_string(i * 37) + "</color>";
      label->richText = true;
      labels.push_back(label);
    }
    // The first draw happens here, before the benchmarks read their counters, so its one-time work
    // stays out of their loops.
    ui->Draw();
  }
};

void BM_PageUnchanged(benchmark::State& state) {
  Page page;
  long long allocations = HeapCount::OnThisThread();
  for (auto _ : state) {
    page.ui->Draw();
    benchmark::DoNotOptimize(page.ui->overlay->vertices.data());
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(HeapCount::OnThisThread() - allocations) / state.iterations());
  state.counters["batches"] = static_cast<double>(page.ui->overlay->batches.size());
}
BENCHMARK(BM_PageUnchanged);

void BM_PageOneLabelChanging(benchmark::State& state) {
  Page page;
  long long allocations = HeapCount::OnThisThread();
  // Read after the page's first draw, so only generation changes during the loop count. Three
  // changes in 6000 frames are reported as 0.5 per 1000.
  uint64_t generation = TextShaper::Shared().atlas().generation();
  int score = 0;
  for (auto _ : state) {
    // The score rises every frame, so the label never shows the same text twice and earlier
    // results for it cannot be reused. Building the string is part of both the measured time and
    // the allocation count.
    page.labels[0]->text = "Score " + std::to_string(++score);
    page.ui->Draw();
    benchmark::DoNotOptimize(page.ui->overlay->vertices.data());
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(HeapCount::OnThisThread() - allocations) / state.iterations());
  // How often the atlas filled up and every label was drawn again (the refill cost below).
  state.counters["refills/1000 frames"] = benchmark::Counter(
      1000.0 * static_cast<double>(TextShaper::Shared().atlas().generation() - generation) /
      state.iterations());
}
BENCHMARK(BM_PageOneLabelChanging);
// The worst frame: the text atlas was emptied and every label shapes and renders again.
void BM_PageAfterAtlasRefill(benchmark::State& state) {
  Page page;
  for (auto _ : state) {
    // Clearing inside the timed loop makes every iteration start from an empty atlas, where a
    // single clear would affect only the first draw. The cost of Clear itself is included in the
    // result.
    TextShaper::Shared().atlas().Clear();
    page.ui->Draw();
    benchmark::DoNotOptimize(page.ui->overlay->vertices.data());
  }
}
BENCHMARK(BM_PageAfterAtlasRefill)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
