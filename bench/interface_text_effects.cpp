// Text-effect figures: one frame of the glyph wave on a 500-character rich text (a fresh layout
// plus the scaling of every glyph) against the fresh layout alone on the same text, timed
// alternately in one run; the ratio is wave frame over layout (goal ≤ 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/BenchSummary.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "interface/widgets/TextAnimationIncrease.h"

namespace {

using Clock = std::chrono::steady_clock;

// 500 characters of words and spaces, wrapped over several lines.
std::string FiveHundredCharacters() {
  const std::string word = "wave ";
  std::string text;
  while (text.size() < 500) text += word;
  text.resize(500);
  return text;
}

void BM_TextWaveFrameAgainstLayout(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  engine::RectTransform::Ensure(canvas);
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* go = engine::GameObject::Create("Text", canvas->transform());
  engine::RectTransform::Ensure(go)->set_sizeDelta({1000, 1000});
  auto* text = go->AddComponent<engine::RichText>();
  text->set_text(FiveHundredCharacters());
  text->set_fontSize(30);
  auto* wave = go->AddComponent<TextAnimationIncrease>();
  wave->set_enabled(false);  // driven by hand, one frame per iteration
  wave->TextComponent = engine::Ref<engine::RichText>(text);
  rt.Step(1.0f / 60.0f);
  text->ForceMeshUpdate();

  double waveNs = 0, layoutNs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    wave->Update();
    benchmark::DoNotOptimize(text->glyphs().data());
    const auto t1 = Clock::now();
    text->ForceMeshUpdate();
    benchmark::DoNotOptimize(text->glyphs().data());
    const auto t2 = Clock::now();
    waveNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    layoutNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wave_ns"] = waveNs / n;
  state.counters["layout_ns"] = layoutNs / n;
  bench::ReportRatio(state, "TextAnimationIncrease frame/ForceMeshUpdate on 500 characters",
                     layoutNs > 0 ? waveNs / layoutNs : 0, bench::Goal::AtMost, 1.5);
}
BENCHMARK(BM_TextWaveFrameAgainstLayout);

}  // namespace
