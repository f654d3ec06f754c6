// Painting and particle-kill components against the bare engine calls they wrap: a paint on a
// 1024 × 1024 target with the default brush beside the same two blits made directly, and a proximity
// kill pass over 10,000 particles beside a hand-written read, distance test and write-back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/BenchSummary.h"
#include "components/particles/ParticleSystemPeriodicProximityKillController.h"
#include "engine/math/Vector4.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "levels/painting/UVPaintingController.h"

namespace {

constexpr int kSide = 1024;
// Serves as the particle cap, the buffer size and the expected count at the end of the run, so the
// three stay equal.
constexpr int kParticles = 10000;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

engine::Texture2D* RoundBrush() {
  auto* brush = engine::Texture2D::Create(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // 31.5 is the middle of indexes 0 to 63, and dividing by 32 puts distance 1 at the rim.
      // Texel (31, 31) gets d of about 0.02 and alpha 0.98; the corner (0, 0) gets about 1.39 and
      // so alpha 0.
      const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32.0f;
      brush->SetPixel(x, y, engine::Color(1, 1, 1, d < 1.0f ? 1.0f - d : 0.0f));
    }
  return brush;
}

// A started painter with the default brush size on a 1024 × 1024 target.
UVPaintingController* MakePainter() {
  auto* go = engine::GameObject::Create("canvas");
  auto* p = go->AddComponent<UVPaintingController>();
  p->BrushTexture = RoundBrush();
  // The direct blits later use this same material, so both sides of the comparison run the same
  // shader.
  p->RTMaterial = engine::Material::Create(engine::Shader::Find(engine::BuiltinShaders::PaintStamp), "paint");
  p->RTMeshMaterial = engine::Material::Create(nullptr, "display");
  p->ClearTexture();
  return p;
}

// Both coordinates stay between 0.3 and 0.7. Step 9 gives 9 % 7 = 2 and 9 % 5 = 4, so about
// (0.433, 0.7). As 7 and 5 share no factor, the spots repeat only after 35 steps.
engine::Vector2 Where(int step) {
  return engine::Vector2(0.3f + 0.4f * static_cast<float>(step % 7) / 6.0f,
                         0.3f + 0.4f * static_cast<float>(step % 5) / 4.0f);
}

// The two blits of a paint, made directly with the properties already set.
void TwoBlits(engine::RenderTexture* target, engine::Material* paint) {
  // The painted result goes to a second texture of the same description, so the target is not
  // overwritten while it is being read; the plain blit then copies it back.
  engine::RenderTexture* temporary = engine::RenderTexture::GetTemporary(target->descriptor());
  engine::Graphics::Blit(target, temporary, paint);
  engine::Graphics::Blit(temporary, target);
  // Hands the texture back for reuse. Without it every paint would hold on to one more.
  engine::RenderTexture::ReleaseTemporary(temporary);
}

// The component's paint, timed on its own; the direct blits at the same spots are timed in the same
// iterations for the ratio.
void BM_PaintOnUV(benchmark::State& state) {
  // Must come before the painter is made and outlive it, since the objects live in this runtime.
  engine::Runtime rt;
  UVPaintingController* p = MakePainter();
  engine::Material* paint = p->RTMaterial.get();
  double component = 0, direct = 0;
  int step = 0;
  for (auto _ : state) {
    const engine::Vector2 uv = Where(step++);
    const auto t0 = Clock::now();
    p->PaintOnUV(uv);
    const auto t1 = Clock::now();
    // Set between the two timed spans, so neither includes it. The other properties are those
    // PaintOnUV left on the shared material, which is why the component paints first.
    paint->SetVector("_PaintUV", engine::Vector4(uv.x, uv.y, 1, 1));
    const auto t2 = Clock::now();
    TwoBlits(p->RT.get(), paint);
    const auto t3 = Clock::now();
    component += Seconds(t0, t1);
    direct += Seconds(t2, t3);
    // Only the component's time is reported; the direct blits count in the ratio alone.
    state.SetIterationTime(Seconds(t0, t1));
  }
  // The guard gives 0 instead of dividing by zero when no direct time was collected.
  bench::ReportRatio(state, "PaintOnUV/PaintTwoBlits", direct > 0 ? component / direct : 0,
                     bench::Goal::AtMost, 1.1);
}
BENCHMARK(BM_PaintOnUV)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PaintTwoBlits(benchmark::State& state) {
  engine::Runtime rt;
  UVPaintingController* p = MakePainter();
  p->PaintOnUV(Where(0));  // sets every property once
  engine::Material* paint = p->RTMaterial.get();
  int step = 0;
  for (auto _ : state) {
    const engine::Vector2 uv = Where(step++);
    // This benchmark uses the library's own timing, so setting the position is counted here,
    // unlike in the direct half of BM_PaintOnUV.
    paint->SetVector("_PaintUV", engine::Vector4(uv.x, uv.y, 1, 1));
    TwoBlits(p->RT.get(), paint);
  }
}
BENCHMARK(BM_PaintTwoBlits)->Unit(benchmark::kMicrosecond);

// 10,000 long-lived particles on a 100 × 100 lattice, and a target far enough that none dies, so every
// iteration sees the same buffer.
ParticleSystemPeriodicProximityKillController* MakeKiller(engine::Transform*& target) {
  auto* go = engine::GameObject::Create("grass");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // Stops emission and empties the system, so that it holds just the particles loaded below.
  ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  // Raised before SetParticles so that the whole lattice fits.
  ps->main().maxParticles = kParticles;
  std::vector<engine::Particle> blades(kParticles);
  for (int i = 0; i < kParticles; ++i) {
    // The remainder gives the column and the quotient the row: i = 257 lands at x = 5.7, z = 0.2.
    // The lattice spans 0 to 9.9 on both axes.
    blades[static_cast<std::size_t>(i)].position =
        engine::Vector3(static_cast<float>(i % 100) * 0.1f, 0, static_cast<float>(i / 100) * 0.1f);
    blades[static_cast<std::size_t>(i)].startLifetime =
        blades[static_cast<std::size_t>(i)].remainingLifetime = 1e9f;
  }
  ps->SetParticles(blades);
  auto* k = go->AddComponent<ParticleSystemPeriodicProximityKillController>();
  k->PS = ps;
  k->MyTransform = go->transform();
  target = engine::GameObject::Create("walker")->transform();
  // The nearest particle is at the origin, about 70.7 units away. BareKill's callers repeat this
  // position as a literal, so the two must change together.
  target->set_position(engine::Vector3(-50, 0, -50));
  k->TargetTransform = target;
  return k;
}

int BareKill(engine::ParticleSystem* ps, std::vector<engine::Particle>& buffer, engine::Vector3 at,
             float radius) {
  // Only the first n entries are live particles; the loop and the write-back both stop there, even
  // if the buffer is larger.
  const int n = ps->GetParticles(buffer);
  int killed = 0;
  const float r2 = radius * radius;
  for (int i = 0; i < n; ++i) {
    engine::Particle& p = buffer[static_cast<std::size_t>(i)];
    // Comparing squares avoids a square root per particle. The test is strict: with radius 3, a
    // particle at distance exactly 3 gives 9 < 9 and is kept.
    if ((p.position - at).sqrMagnitude() < r2) {
      // This changes only the caller's buffer; the system sees it when SetParticles writes the
      // buffer back.
      p.startLifetime = 0;
      ++killed;
    }
  }
  ps->SetParticles(buffer, n);
  return killed;
}

void BM_ParticleProximityKill(benchmark::State& state) {
  engine::Runtime rt;
  engine::Transform* target = nullptr;
  ParticleSystemPeriodicProximityKillController* k = MakeKiller(target);
  // Allocated once outside the loop, so the bare pass is not charged for memory.
  std::vector<engine::Particle> buffer(kParticles);
  double component = 0, bare = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    k->CustomUpdate();
    const auto t1 = Clock::now();
    // Runs on the same system right after the component's pass. DoNotOptimize keeps the unused
    // kill count from being discarded.
    benchmark::DoNotOptimize(BareKill(k->PS.get(), buffer, engine::Vector3(-50, 0, -50), 3.0f));
    const auto t2 = Clock::now();
    component += Seconds(t0, t1);
    bare += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t0, t1));
  }
  // A death would shrink the buffer for later iterations, and the timings would no longer describe
  // 10,000 particles.
  if (k->PS->particleCount() != kParticles) state.SkipWithError("particles died during the run");
  bench::ReportRatio(state, "ParticleProximityKill/ParticleBareKill", bare > 0 ? component / bare : 0,
                     bench::Goal::AtMost, 1.5);
}
BENCHMARK(BM_ParticleProximityKill)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ParticleBareKill(benchmark::State& state) {
  engine::Runtime rt;
  engine::Transform* target = nullptr;
  ParticleSystemPeriodicProximityKillController* k = MakeKiller(target);
  std::vector<engine::Particle> buffer(kParticles);
  for (auto _ : state)
    benchmark::DoNotOptimize(BareKill(k->PS.get(), buffer, engine::Vector3(-50, 0, -50), 3.0f));
}
BENCHMARK(BM_ParticleBareKill)->Unit(benchmark::kMicrosecond);

}  // namespace
