// Cost of mixing one second of audio with all 16 voices busy at different pitches, and of
// synthesising the music tracks.

#include <benchmark/benchmark.h>

#include <cmath>

#include "content/sounds/GameMusic.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/HeapCount.h"

namespace {

// Makes one second of a sine at amplitude 0.2. The sample count equals the rate, so the length is
// the same at 22050 and 44100.
AudioClipPtr Tone(float hz, int rate) {
  auto clip = std::make_shared<AudioClip>();
  clip->frequency = rate;
  clip->samples.resize(static_cast<size_t>(rate));
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = 0.2f * std::sin(6.2831853f * hz * static_cast<float>(i) / rate);
  return clip;
}

void MixSixteenVoicesOneSecond(benchmark::State& state) {
  const int rate = 44100, buffer = 1024;
  AudioMixer mixer(rate);
  // Odd voices get half-rate clips and the pitch climbs 0.04 per voice, from 0.75 to 1.35 at v =
  // 15.
  for (int v = 0; v < AudioMixer::MaxVoices; ++v)
    mixer.Play(Tone(220.0f + 30 * v, v % 2 ? 22050 : 44100), 0.5f, 0.75f + 0.04f * v, true);
  // Two floats per frame. One second takes 43 full buffers (44032 frames) and a last one of 68,
  // which the std::min below cuts to size.
  std::vector<float> out(2 * buffer);
  long long before = HeapCount::OnThisThread();
  for (auto _ : state) {
    for (int done = 0; done < rate; done += buffer)
      mixer.Mix(out.data(), std::min(buffer, rate - done));
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = mixer.activeVoices();
  // One iteration mixes one second of audio, so dividing by iterations gives allocations per
  // second of sound.
  state.counters["allocs/s"] = static_cast<double>(HeapCount::OnThisThread() - before) /
                               static_cast<double>(state.iterations());
}
BENCHMARK(MixSixteenVoicesOneSecond)->Unit(benchmark::kMillisecond);

void SynthesiseMusic(benchmark::State& state) {
  for (auto _ : state) {
    Samples a = GameMusic::Background();
    Samples b = GameMusic::BonusRoad();
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(SynthesiseMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
