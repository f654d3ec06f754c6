// A whole painting-runner level played headless by the autopilot; simulated seconds per wall second.
#include "apps/autopilot/PaintingRunnerPolicy.h"
#include "bench/AutoplayLevel.h"

namespace {

void BM_PaintingRunnerLevel(benchmark::State& state) {
  bench::PlayAutoplayLevels(state, 1, std::make_unique<autopilot::PaintingRunnerPolicy>(), "",
                            "PaintingRunnerLevel simulated/wall seconds");
}
BENCHMARK(BM_PaintingRunnerLevel)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
