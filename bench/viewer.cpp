// The viewer's frame: the painting runner's first level played by the autopilot at 1080 × 1920 with fixed
// steps, against a bare frame (clear and present at the same size) measured in the same run.
#include "apps/main/Viewer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "apps/autopilot/Autopilot.h"
#include "apps/autopilot/PaintingRunnerPolicy.h"
#include "bench/BenchSummary.h"
#include "engine/data/DataLayer.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/DesktopChannelSdk.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;

void BM_ViewerFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  hc_main::ViewerOptions options;
  options.width = 1080;
  options.height = 1920;
  options.frames = 1000000000;  // fixed steps, no waiting for the display
  std::string reason;
  std::unique_ptr<hc_main::Viewer> viewer = hc_main::Viewer::Open(options, reason);
  if (!viewer) {
    state.SkipWithError(("no window: " + reason).c_str());
    return;
  }
  engine::RuntimeOptions runtimeOptions;  // preferences in memory only
  runtimeOptions.seed = 1;
  engine::Runtime runtime(runtimeOptions);
  engine::ChannelSdk::Install(runtime, std::make_unique<engine::DesktopChannelSdk>());
  if (!engine::DataLayer::LoadBuildList()) {
    state.SkipWithError("build.json could not be read");
    return;
  }
  viewer->Attach(runtime);
  autopilot::Autopilot pilot(runtime.scriptedInput(), std::make_unique<autopilot::PaintingRunnerPolicy>());
  engine::SceneManager::LoadSceneImmediate(0);

  // The bare frame first, in this same run and at this same size.
  constexpr int kBareFrames = 120;
  viewer->DrawBare();
  viewer->Finish();
  const auto b0 = Clock::now();
  for (int i = 0; i < kBareFrames; ++i) {
    viewer->DrawBare();
    viewer->Finish();
  }
  const double bare = std::chrono::duration<double>(Clock::now() - b0).count() / kBareFrames;

  double simulation = 0, whole = 0;
  long frames = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    pilot.BeforeStep();
    viewer->ForwardPilot();
    viewer->PumpEvents();
    runtime.Step(kDt);
    const auto t1 = Clock::now();
    viewer->Draw();
    viewer->Finish();
    const auto t2 = Clock::now();
    simulation += std::chrono::duration<double>(t1 - t0).count();
    whole += std::chrono::duration<double>(t2 - t0).count();
    ++frames;
  }
  const double frame = frames > 0 ? whole / static_cast<double>(frames) : 0;
  state.counters["bare_ms"] = bare * 1000.0;
  state.counters["frame_ms"] = frame * 1000.0;
  state.counters["sim_share"] = whole > 0 ? simulation / whole : 0;
  bench::ReportRatio(state, "frame_ratio ViewerFrame game frame / bare frame", bare > 0 ? frame / bare : 0,
                     bench::Goal::AtMost, 1.5);
  bench::RecordFigure("ratio", "budget_ratio ViewerFrame fps / 60 (for information)",
                      frame > 0 ? 1.0 / frame / 60.0 : 0, bench::Goal::AtLeast, 1.0);
  bench::RecordFigure("ratio", "sim_share ViewerFrame simulation / whole frame (for information)",
                      whole > 0 ? simulation / whole : 0, bench::Goal::AtMost, 1.0);
  if (!runtime.hasQuit()) runtime.QuitNow();
}
// One level's first 600 frames (ten seconds of play).
BENCHMARK(BM_ViewerFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
