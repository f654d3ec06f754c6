// Particle simulation cost per particle for 10,000 live particles, beside a plain loop that
// moves the same number of position/velocity pairs.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr int kCount = 10000;
constexpr float kDt = 1.0f / 60.0f;

// Call after the loop, when the iteration count is final. The inverted rate is time per particle:
// 600 iterations make 6,000,000 updates, and 0.06 s of them reads as 10 ns.
void PerParticle(benchmark::State& state) {
  state.counters["per_particle"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Baseline_PlainLoop(benchmark::State& state) {
  struct P {
    engine::Vector3 position, velocity;
    float life;
  };
  std::vector<P> ps(kCount, P{{0, 0, 0}, {0, 1, 2}, 1e9f});
  // Gravity's change of velocity is the same for every particle, about -0.1635 per step, so it is
  // worked out once.
  const engine::Vector3 dv(0, -9.81f * kDt, 0);
  for (auto _ : state) {
    for (auto& p : ps) {
      p.life -= kDt;
      p.velocity += dv;
      p.position += p.velocity * kDt;
    }
    // Makes the compiler treat the stored particles as observed, so the loop's writes cannot be
    // dropped.
    benchmark::ClobberMemory();
  }
  PerParticle(state);
}
BENCHMARK(BM_Baseline_PlainLoop);

void BM_ParticleUpdate(benchmark::State& state) {
  engine::Runtime rt;
  auto* go = engine::GameObject::Create("fx");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // Clearing first and raising the cap before Emit leaves exactly kCount particles, which the
  // check after the loop relies on.
  ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->main().maxParticles = kCount;
  ps->main().startLifetime = 1e9f;
  ps->main().gravityModifier = 1.0f;
  ps->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
  ps->Emit(kCount);
  for (auto _ : state) {
    // Steps this system alone, leaving the rest of a runtime frame out of the figure.
    ps->Step(kDt);
    benchmark::DoNotOptimize(ps->particles().data());
  }
  if (ps->particleCount() != kCount) state.SkipWithError("particles died during the run");
  PerParticle(state);
}
BENCHMARK(BM_ParticleUpdate);

}  // namespace
