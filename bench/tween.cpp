// Tween update cost: 10,000 running float tweens advanced by the tween step, per tween, beside
// a baseline from the same run that eases and writes the same floats through the same kind
// of setter without any timeline (the least a tween update can cost).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/math/Easing.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// Seconds per tween (printed with an SI prefix: "12.3n" is 12.3 ns).
void PerTween(benchmark::State& state) {
  state.counters["per_tween"] = benchmark::Counter(
      kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Baseline_EaseAndSet(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.0f);
  std::vector<std::function<void(float)>> setters;
  setters.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i)
    setters.emplace_back([&values, i](float v) { values[static_cast<std::size_t>(i)] = v; });
  std::vector<double> elapsed(kTweens, 0.0);
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      double& e = elapsed[static_cast<std::size_t>(i)];
      e += kFrame;
      if (e > 1.0) e -= 1.0;
      float t = engine::EaseValue(engine::Ease::OutQuad, static_cast<float>(e));
      setters[static_cast<std::size_t>(i)](10.0f * t);
    }
    benchmark::DoNotOptimize(values.data());
  }
  PerTween(state);
}
BENCHMARK(BM_Baseline_EaseAndSet);

void BM_TweenStep_FloatTweens(benchmark::State& state) {
  engine::Runtime rt;
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1.0f + 0.0001f * i).SetLoops(-1);
  }
  rt.Step(kFrame);  // the frame's clocks now read kFrame
  auto& manager = engine::TweenManager::Current();
  manager.Update();  // startup of every tween, outside the measured loop
  for (auto _ : state) {
    manager.Update();
    benchmark::DoNotOptimize(values.data());
  }
  PerTween(state);
}
BENCHMARK(BM_TweenStep_FloatTweens);

}  // namespace
