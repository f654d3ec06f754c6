// Rendering costs beside baselines from the same run: one paint as the painters do it (the
// whole target through the stamping program into a temporary, then the copy back) on a
// 1024 × 1024 target with a brush over 5% of it, against two memcpys of the same bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr int kSide = 1024;

void BM_Baseline_TwoMemcpy(benchmark::State& state) {
  std::vector<engine::Color32> target(kSide * kSide, engine::Color32(255, 255, 255, 255)),
      temporary(target.size());
  for (auto _ : state) {
    std::memcpy(temporary.data(), target.data(), target.size() * sizeof(engine::Color32));
    std::memcpy(target.data(), temporary.data(), target.size() * sizeof(engine::Color32));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 2 *
                          static_cast<std::int64_t>(target.size() * sizeof(engine::Color32)));
}
BENCHMARK(BM_Baseline_TwoMemcpy)->Unit(benchmark::kMicrosecond);

// Paint timed on its own (manual time), with two memcpys of the same bytes between the same textures timed in
// the same iterations for the ratio.
void BM_PaintStamp(benchmark::State& state) {
  engine::Runtime rt;
  auto* target = engine::RenderTexture::New(kSide, kSide, 0, engine::RenderTextureFormat::ARGB32,
                                            engine::RenderTextureReadWrite::Linear, "paint");
  target->Create();
  std::fill(target->mutableTexels().begin(), target->mutableTexels().end(),
            engine::Color32(255, 255, 255, 255));
  auto* brush = engine::Texture2D::Create(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
      brush->SetPixel(x, y, engine::Color(1, 1, 1, d < 1.0f ? 1.0f - d : 0.0f));
    }
  auto* paint = engine::Material::Create(engine::Shader::Find("Hidden/PaintStamp"), "paint");
  const float side = std::sqrt(0.05f);  // the brush covers 5% of the target
  paint->SetTexture("_Brush", brush);
  paint->SetFloat("_BrushScaleX", side);
  paint->SetFloat("_BrushScaleY", side);
  paint->SetFloat("_RepeatX", 0);
  paint->SetFloat("_RepeatY", 0);
  paint->SetColor("_PaintColor", engine::Color(1, 0, 0, 0.5f));

  // The baseline copies the same bytes between the same two textures: the target and the pool's temporary.
  engine::RenderTexture* scratch = engine::RenderTexture::GetTemporary(
      kSide, kSide, 0, engine::RenderTextureFormat::ARGB32, engine::RenderTextureReadWrite::Linear);
  engine::RenderTexture::ReleaseTemporary(scratch);
  const std::size_t bytes = target->texels().size() * sizeof(engine::Color32);
  double paintSeconds = 0, copySeconds = 0;
  int step = 0;
  for (auto _ : state) {
    float u = 0.3f + 0.4f * static_cast<float>(step % 7) / 6.0f,
          v = 0.3f + 0.4f * static_cast<float>(step % 5) / 4.0f;
    ++step;
    paint->SetVector("_PaintUV", engine::Vector4(u, v, 1, 1));
    auto t0 = std::chrono::steady_clock::now();
    engine::RenderTexture* temporary = engine::RenderTexture::GetTemporary(
        kSide, kSide, 0, engine::RenderTextureFormat::ARGB32, engine::RenderTextureReadWrite::Linear);
    engine::Graphics::Blit(target, temporary, paint);
    engine::Graphics::Blit(temporary, target);
    engine::RenderTexture::ReleaseTemporary(temporary);
    auto t1 = std::chrono::steady_clock::now();
    std::memcpy(scratch->mutableTexels().data(), target->texels().data(), bytes);
    std::memcpy(target->mutableTexels().data(), scratch->texels().data(), bytes);
    benchmark::ClobberMemory();
    auto t2 = std::chrono::steady_clock::now();
    double p = std::chrono::duration<double>(t1 - t0).count();
    paintSeconds += p;
    copySeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(p);
  }
  state.counters["two_memcpy_us"] = copySeconds / static_cast<double>(state.iterations()) * 1e6;
  state.counters["x_two_memcpy"] = copySeconds > 0 ? paintSeconds / copySeconds : 0;
}
BENCHMARK(BM_PaintStamp)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
